#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the engine and the game need.
# Run as root on Debian 12; safe to run again.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev lld
  # tools/format-changed.sh lays out the lines a change touches
  clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # the end-to-end test works the game through real X input events, and cuts its X connection
  xdotool x11-utils
  # the X server's core fonts, which SDL draws its message boxes with
  xfonts-base
  # window, input, drawing
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dri libegl-dev
  # files and data
  zlib1g-dev libtinyxml-dev
  libboost-dev libboost-serialization-dev
  # images and video
  libpng-dev libjpeg-dev libogg-dev libtheora-dev
  # audio
  libsndfile1-dev libopenmpt-dev
  # the game's data tools: pictures drawn with Cairo, and our SVG pictures rendered by librsvg
  libcairo2-dev librsvg2-dev
  # 3D and fonts
  libirrlicht-dev libfreetype-dev fonts-dejavu-core
  # the trophy service over HTTPS, with the system's certificate authorities
  libcurl4-openssl-dev ca-certificates
  # the desktop's secret service, which keeps the trophy service password
  libsecret-1-dev
)

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root (sudo $0)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${packages[@]}"

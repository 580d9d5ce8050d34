# lld links our programs several times faster than the default linker, which tells most in the
# many test programs of the sanitizer build; the default linker serves where lld is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld OVRA_HAVE_LLD)
if(OVRA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(OVRA_SANITIZE)
  # Any report fails the run: UBSan does not recover, ASan aborts by default.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(OVRA_SANITIZE)
  # Any report fails the run: UBSan does not recover, ASan aborts by default. Out-of-range
  # float-to-int conversions are undefined too, but GCC leaves them out of "undefined".
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

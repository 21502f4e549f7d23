# One warning set for every target of the project.
add_library(zek_options INTERFACE)
target_compile_options(zek_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(ZEK_WERROR)
  target_compile_options(zek_options INTERFACE -Werror)
endif()
if(ZEK_SANITIZE)
  target_compile_options(zek_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=all)
  target_link_options(zek_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(zek_options INTERFACE ${PROJECT_SOURCE_DIR})

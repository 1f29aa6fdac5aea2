# Warnings everywhere; CI turns them into errors (the game's build and the fuzz targets' own).
if(DEFINED ENV{CI})
  set(VELMORA_WERROR_DEFAULT ON)
else()
  set(VELMORA_WERROR_DEFAULT OFF)
endif()
option(VELMORA_WERROR "Treat warnings as errors" ${VELMORA_WERROR_DEFAULT})
# Designated initialisers leave the fields they do not name at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(VELMORA_WERROR)
  add_compile_options(-Werror)
endif()

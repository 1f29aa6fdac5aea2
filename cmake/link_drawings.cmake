# Links the folder of drawings TO to the one another build made, FROM (VELMORA_DRAWINGS_FROM).
if(NOT IS_DIRECTORY "${FROM}")
  message(FATAL_ERROR "${FROM}: no drawings there; build that folder first")
endif()
if(IS_SYMLINK "${TO}")
  file(READ_SYMLINK "${TO}" now)
  if("${now}" STREQUAL "${FROM}")
    return()
  endif()
  file(REMOVE "${TO}")  # the link only, never what it points at
elseif(EXISTS "${TO}")
  file(REMOVE_RECURSE "${TO}")  # drawings this build made itself before
endif()
get_filename_component(parent "${TO}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(CREATE_LINK "${FROM}" "${TO}" SYMBOLIC)

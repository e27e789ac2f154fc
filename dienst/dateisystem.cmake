# std::filesystem: before GCC 9 (the phones' compiler among them) it lives in a library of
# its own, stdc++fs, which a program must link; from GCC 9 on it is in the standard library.
include(CheckCXXSourceCompiles)
set(dateisystem_probe "#include <filesystem>
int main() { return std::filesystem::exists(std::filesystem::path(\"/\")) ? 0 : 1; }")
check_cxx_source_compiles("${dateisystem_probe}" GHP_DATEISYSTEM_EINGEBAUT)
if(NOT GHP_DATEISYSTEM_EINGEBAUT)
  set(CMAKE_REQUIRED_LIBRARIES stdc++fs)
  check_cxx_source_compiles("${dateisystem_probe}" GHP_DATEISYSTEM_STDCXXFS)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT GHP_DATEISYSTEM_STDCXXFS)
    message(FATAL_ERROR "std::filesystem lässt sich weder so noch mit stdc++fs binden")
  endif()
  target_link_libraries(dienstkern PUBLIC stdc++fs)
endif()

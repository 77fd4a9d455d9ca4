include("${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake")
truck_header_only(CLI11::CLI11 CLI/CLI.hpp)

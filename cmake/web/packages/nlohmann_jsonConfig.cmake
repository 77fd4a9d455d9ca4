include("${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake")
truck_header_only(nlohmann_json::nlohmann_json nlohmann/json.hpp)

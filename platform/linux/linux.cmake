# The Linux build: platform/linux/ beside the portable platform sources, and the data search's places
# of Linux's game stores. The libraries and the include folder for "system/..." are set with the
# packages they come from (CMakeLists.txt).

set(LAUNCHER_PLATFORM_SOURCES platform/audio_probe.cpp platform/files.cpp platform/language.cpp
    platform/lutris_db.cpp platform/platform.cpp platform/process.cpp
    platform/linux/accessibility.cpp platform/linux/audio_library.cpp platform/linux/compact_style.cpp
    platform/linux/cwd.cpp platform/linux/dialogs.cpp platform/linux/font_scale.cpp platform/linux/helper_program.cpp platform/linux/install_target.cpp platform/linux/language.cpp
    platform/linux/list_selection.cpp platform/linux/path_text.cpp platform/linux/process.cpp platform/linux/readers.cpp
    platform/linux/save.cpp platform/linux/search_io.cpp platform/linux/search_system.cpp
    platform/linux/single_instance.cpp platform/linux/source_file.cpp
    platform/linux/stacking.cpp platform/linux/x11_backend.cpp platform/linux/xrandr.cpp)
list(APPEND LAUNCHER_LAUNCH_SOURCES launch/linux_places.cpp)

# The readers module, modules/ostrel-launcher-readers.so beside the program: SQLite, yaml-cpp and
# libarchive, which only the data search and the install use, linked here so a start-up does not
# load them.
# platform/linux/readers.cpp opens it at the first call. Its DT_NEEDED entries are what it is for,
# so they are kept even where the linker drops libraries no symbol of the module uses.
add_library(ostrel-launcher-readers MODULE platform/linux/yaml_map.cpp)
set_target_properties(ostrel-launcher-readers PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
target_include_directories(ostrel-launcher-readers PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(ostrel-launcher-readers PRIVATE launcher_warnings "-Wl,--no-as-needed" SQLite::SQLite3
    LibArchive::LibArchive yaml-cpp)

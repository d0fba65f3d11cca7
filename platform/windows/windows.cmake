# The Windows build (cross-compiled with MinGW-w64, cmake/mingw-w64-x86_64.cmake): platform/windows/
# in place of the Linux platform sources, one static executable with no DLLs beside it, and the
# launcher's icon, version and manifest as resources.

set(LAUNCHER_PLATFORM_SOURCES platform/files.cpp platform/language.cpp platform/platform.cpp platform/process.cpp platform/windows/accessibility.cpp
    platform/audio_probe.cpp platform/windows/audio_library.cpp platform/windows/compact_style.cpp platform/windows/console.cpp platform/windows/display.cpp
    platform/windows/folders.cpp platform/windows/font_scale.cpp platform/windows/helper_program.cpp platform/windows/install_target.cpp
    platform/windows/language.cpp platform/windows/list_selection.cpp
    platform/windows/path_text.cpp
    platform/windows/process.cpp platform/windows/save.cpp platform/windows/search_io.cpp platform/windows/search_system.cpp
    platform/windows/single_instance.cpp platform/windows/source_file.cpp platform/windows/windows_platform.cpp)
set(LAUNCHER_SYSTEM_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/platform/windows)

# The data search's places are Windows' game stores (launch/windows_places.cpp) in place of
# Linux's; the JSON reader it shares is header-only and taken from the build machine's
# nlohmann-json3-dev.
list(APPEND LAUNCHER_LAUNCH_SOURCES launch/windows_places.cpp)
set(LAUNCHER_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${LAUNCHER_HOST_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${LAUNCHER_HOST_HEADERS}/nlohmann SYMBOLIC)
include_directories(SYSTEM ${LAUNCHER_HOST_HEADERS})

set(LAUNCHER_SYSTEM_LIBRARIES shlwapi ole32 uuid)
# libarchive from the prefix, linked statically (CMakeLists.txt picks its static archive over the
# import library beside it): LIBARCHIVE_STATIC keeps its declarations from asking for the DLL, and
# the libraries it uses follow it.
add_compile_definitions(LIBARCHIVE_STATIC)
set_property(TARGET LibArchive::LibArchive APPEND PROPERTY INTERFACE_LINK_LIBRARIES
    ${LAUNCHER_WINDOWS_PREFIX}/lib/liblzma.a ${LAUNCHER_WINDOWS_PREFIX}/lib/libz.a bcrypt)
# OpenAL's headers from the tool chain's prefix (OpenAL Soft's); the library is the player's
# OpenAL32.dll, loaded at the first audio probe.
include_directories(SYSTEM ${LAUNCHER_WINDOWS_PREFIX}/include)

# WINVER: Windows 7 and later. posix_names.h maps the few POSIX names files.cpp uses (its opens in
# binary mode, as its byte-exact reads expect).
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/windows/posix_names.h")
add_link_options(-static -static-libgcc -static-libstdc++)
# Sections at page-aligned file offsets: Wine then maps the image's pages as they are touched, where
# with the linker's 512-byte alignment it reads the whole file into memory at the start (about 1 MB
# more resident a second after the start). Windows maps either alike; the file grows by about 30 KB.
add_link_options(-Wl,--file-alignment,4096)

# The resource script: wx's own resources without its manifest, then ours. Its own target, so
# that none of the C++ options reach windres. The version in the version resource and the manifest
# is the project's, written into the build folder.
enable_language(RC)
set(OSTREL_VERSION_NUMBERS_DOTTED ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," OSTREL_VERSION_NUMBERS ${OSTREL_VERSION_NUMBERS_DOTTED})
set(LAUNCHER_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
file(CONFIGURE OUTPUT ${LAUNCHER_RESOURCE_DIR}/launcher_version.h CONTENT
    "#define OSTREL_VERSION_NUMBERS @OSTREL_VERSION_NUMBERS@\n#define OSTREL_VERSION_TEXT \"@PROJECT_VERSION@\"\n" @ONLY)
configure_file(platform/windows/launcher.manifest.in ${LAUNCHER_RESOURCE_DIR}/launcher.manifest @ONLY)
add_library(launcher_resources OBJECT platform/windows/launcher.rc)
target_include_directories(launcher_resources PRIVATE ${wxWidgets_INCLUDE_DIRS} ${LAUNCHER_RESOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/packaging/windows)
set_source_files_properties(platform/windows/launcher.rc PROPERTIES OBJECT_DEPENDS
    "${LAUNCHER_RESOURCE_DIR}/launcher.manifest;${LAUNCHER_RESOURCE_DIR}/launcher_version.h;${PROJECT_SOURCE_DIR}/packaging/windows/ostrel-launcher.ico")
set(LAUNCHER_EXECUTABLE_SOURCES $<TARGET_OBJECTS:launcher_resources>)

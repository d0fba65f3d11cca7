# Run by `cmake --install`: writes the start script and the desktop entry for the prefix in force.
# Gets OSTREL_APP_ID, OSTREL_INSTALL_APPDIR, OSTREL_PACKAGING_DIR and OSTREL_INSTALL_GEN_DIR from
# cmake/install.cmake; DESTDIR is left out on purpose, as it is not part of the installed paths.

# A relative --prefix is taken from the working directory, as the other install rules take it.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(appdir "${prefix}/${OSTREL_INSTALL_APPDIR}")
set(script "${prefix}/bin/ostrel-launcher")

# The script names the program folder in one single-quoted shell word.
string(REPLACE "'" "'\\''" quoted "${appdir}")
set(OSTREL_QUOTED_APPDIR "'${quoted}'")
configure_file("${OSTREL_PACKAGING_DIR}/ostrel-launcher.in" "${OSTREL_INSTALL_GEN_DIR}/ostrel-launcher" @ONLY)

# Exec= of a desktop entry: a path holding a reserved character is quoted, with " ` $ \ escaped
# inside the quotes; then the value is escaped as any string value (\ \n \t), and % is doubled.
set(exec "${script}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\n" "\\n" exec "${exec}")
string(REPLACE "\t" "\\t" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(OSTREL_DESKTOP_EXEC "${exec}")
configure_file("${OSTREL_PACKAGING_DIR}/ostrel-launcher.desktop.in"
    "${OSTREL_INSTALL_GEN_DIR}/${OSTREL_APP_ID}.desktop" @ONLY)

# The desktop entry, the AppStream metainfo and the installed tree. The validators skip with a
# message when their Debian package (desktop-file-utils, appstream) is not installed.
set(vemo_packaging ${PROJECT_SOURCE_DIR}/packaging)
add_test(NAME packaging_desktop_entry
    COMMAND ${vemo_packaging}/validate desktop ${PROJECT_BINARY_DIR}/packaging/${VEMO_APP_ID}.desktop)
add_test(NAME packaging_metainfo
    COMMAND ${vemo_packaging}/validate appstream
        ${PROJECT_BINARY_DIR}/packaging/${VEMO_APP_ID}.metainfo.xml ${PROJECT_SOURCE_DIR})
add_test(NAME packaging_metainfo_screenshots
    COMMAND ${vemo_packaging}/validate appstream
        ${PROJECT_BINARY_DIR}/packaging/metainfo-with-web.xml ${PROJECT_SOURCE_DIR})
add_test(NAME packaging_install COMMAND ${vemo_packaging}/check-install ${PROJECT_BINARY_DIR})
set_tests_properties(packaging_desktop_entry packaging_metainfo packaging_metainfo_screenshots
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 LABELS packaging)
set_tests_properties(packaging_install PROPERTIES TIMEOUT 120 LABELS packaging)
# tools/setup installs all of debian/control's Build-Depends, the <!nocheck> ones too.
add_test(NAME packaging_setup_packages
    COMMAND ${PROJECT_SOURCE_DIR}/tests/setup_packages ${PROJECT_SOURCE_DIR})
set_tests_properties(packaging_setup_packages PROPERTIES TIMEOUT 60 LABELS packaging
    SKIP_REGULAR_EXPRESSION "^skipped: ")

# The Debian package, built and checked by lintian; the sanitizer build leaves it to the plain one.
# Built once from the tree and once from the source package in a varied environment: the two
# .debs are compared byte for byte, and the autopkgtest runs on the second.
if(NOT VEMO_SANITIZE)
    add_test(NAME packaging_deb
        COMMAND ${PROJECT_SOURCE_DIR}/tests/debian_package ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR}/deb)
    add_test(NAME packaging_source
        COMMAND ${PROJECT_SOURCE_DIR}/tests/debian_source ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR}/deb-source)
    add_test(NAME packaging_reproducible
        COMMAND ${PROJECT_SOURCE_DIR}/tests/reproducible ${PROJECT_BINARY_DIR}/deb
            ${PROJECT_BINARY_DIR}/deb-source/binary)
    add_test(NAME packaging_autopkgtest
        COMMAND ${PROJECT_SOURCE_DIR}/tests/debian_autopkgtest ${PROJECT_BINARY_DIR}/deb-source)
    set_tests_properties(packaging_deb PROPERTIES FIXTURES_SETUP vemo_deb)
    set_tests_properties(packaging_source PROPERTIES FIXTURES_SETUP vemo_source)
    set_tests_properties(packaging_reproducible PROPERTIES FIXTURES_REQUIRED "vemo_deb;vemo_source")
    set_tests_properties(packaging_autopkgtest PROPERTIES FIXTURES_REQUIRED vemo_source)
    set_tests_properties(packaging_deb packaging_source packaging_reproducible
        packaging_autopkgtest PROPERTIES TIMEOUT 600 LABELS "packaging;deb"
        SKIP_REGULAR_EXPRESSION "^skipped: ")
endif()

# The installed desktop entry names the program under the prefix it is installed to.
add_test(NAME packaging_install_prefix
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install_prefix ${PROJECT_SOURCE_DIR})
set_tests_properties(packaging_install_prefix PROPERTIES TIMEOUT 120 LABELS packaging)

# The Debian package: cpack -G DEB from the build tree makes
# corvalen_VERSION_ARCH.deb of what the install rules put under /usr.
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VENDOR Tamberlyn)
set(CPACK_PACKAGE_CONTACT "Tamberlyn <hello@tamberlyn.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.tamberlyn.com/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collection of 25 patience card games")
set(CPACK_PACKAGE_DESCRIPTION "Corvalen is a desktop collection of patience (single-player card) games:
Golf, Pyramid, Monte Carlo, Black Hole, Auld Lang Syne and twenty more.
Each game has its own statistics and a rules page in the built-in help;
the table colour, the deck back and a background song can be chosen.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# One package of every component but the program in bin/ (it goes in games/).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' own packages come from the binaries; the X11 and Wayland
# platform plugins are only a recommendation of Qt's, and the window needs one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

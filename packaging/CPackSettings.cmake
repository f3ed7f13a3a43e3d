# Debian packages from the install rules: `cpack -G DEB` in the build folder writes
# courthero_<version>_<arch>.deb (the game) and courthero-server_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME "courthero")
set(CPACK_PACKAGE_VENDOR "The Court Hero 3D developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)

set(COURTHERO_PACKAGE_MAINTAINER "The Court Hero 3D developers <packages@courthero.invalid>"
    CACHE STRING "Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${COURTHERO_PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME "courthero")
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION "games")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "Table tennis in 3D, played with swipes\n Each player stands at one end of a long table and the ball flies through the air; the moment and direction of a swipe decide the stroke. A career, a league, tournaments, a shop, split screen and online matches.")
# The shared libraries come from dpkg-shlibdeps; what the program opens at run time is named
# here: a GL driver through libglvnd (SDL loads it), and a font with Chinese characters
# (found through fontconfig).
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1, libegl1, fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei")
# The fallbacks for players' names in other scripts (Latin with accents, Cyrillic, Greek, Arabic,
# Hebrew; Thai; colour emoji): without them such names show boxes, but the game plays.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-tlwg-loma-ttf, fonts-noto-color-emoji")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME "courthero-server")
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION "net")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "Room server of Court Hero 3D\n Pairs two players of one game version in a room and relays their match, and serves the house ads. Runs on Node.js 22 or newer; several servers share one Redis.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "nodejs (>= 22)")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "redis-server, postgresql")

include(CPack)

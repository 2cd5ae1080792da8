# Debian packages made by CPack: ovanta-dorix (the terminal) and ovanta-dorix-sandbox (the
# sandbox back office, for training and demos). Dependencies come from the binaries through
# dpkg-shlibdeps. Build them with scripts/package.
include(GNUInstallDirs)
# Packaging takes the programs as built: it never starts a build of the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(DORIX_PACKAGE_MAINTAINER "Ovanta Dorix maintainers <packages@ovantadorix.com>"
    CACHE STRING "Maintainer field of the Debian packages")

install(TARGETS ovanta-dorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT terminal)
install(FILES packaging/ovanta-dorix.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT terminal)
install(FILES assets/images/ovanta_logo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME ovanta-dorix.png COMPONENT terminal)
# The fonts and icons compiled into the program come with their licences.
install(DIRECTORY assets/licenses/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ovanta-dorix/licenses COMPONENT terminal)

install(TARGETS dorix-backoffice-sandbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT sandbox)
install(FILES tools/backoffice-sandbox/README.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ovanta-dorix-sandbox COMPONENT sandbox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovanta-dorix)
set(CPACK_PACKAGE_VENDOR Ovanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DORIX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL terminal sandbox)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://ovantadorix.com/)
set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME ovanta-dorix)
# Receipts go to the till's CUPS queues; a till may print through a print server instead. Qt's
# own texts (the print dialog, the standard buttons) in a language other than English come
# from Qt's catalogues.
set(CPACK_DEBIAN_TERMINAL_PACKAGE_RECOMMENDS "cups, qt6-translations-l10n")
# The terminal opens libcups at the first print, so the library scan does not find it.
set(CPACK_DEBIAN_TERMINAL_PACKAGE_DEPENDS libcups2)
set(CPACK_DEBIAN_SANDBOX_PACKAGE_NAME ovanta-dorix-sandbox)

set(CPACK_COMPONENT_TERMINAL_DISPLAY_NAME "Ovanta Dorix")
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION
    "Point-of-sale terminal for supermarkets and shops
A cashier logs in online or offline, opens a cash shift on a till, scans products into a
cart, applies vouchers, takes cash, card or transfer and prints an 80 mm receipt. A second
screen faces the customer. Sales made without a network are queued and sent later.")
set(CPACK_COMPONENT_SANDBOX_DISPLAY_NAME "Ovanta Dorix sandbox back office")
set(CPACK_COMPONENT_SANDBOX_DESCRIPTION
    "Sandbox back office for Ovanta Dorix training and demos
An HTTP(S) JSON server with a demo supermarket (staff, tills, products, vouchers) that the
terminal can log in to, so that cashiers can train without touching live data.")

include(CPack)

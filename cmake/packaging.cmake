# The Debian package (cd build && cpack -G DEB): the programs, their shipped
# files, the desktop entry and icon, installed under /usr for every user of
# the machine. Its scripts (packaging/debian) create the group "vantrel", the
# shared data folder /var/lib/vantrel and /etc/vantrel/vantrel.ini.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vantrel")
set(CPACK_PACKAGE_VENDOR "Vantrel by VTL")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shipper's declarations for dangerous goods")
set(CPACK_PACKAGE_DESCRIPTION "Vantrel prepares, stores, searches, copies, signs and prints the shipper's
declaration for dangerous goods by air (ICAO/IATA), ocean (IMO) and road
(49 CFR / TDG). It keeps a register of shippers and consignees, looks up
dangerous goods by UN number or name and checks the goods lines against
the rules of each mode. The users of a machine share one installation
through the group vantrel; several machines share one customer database
on a PostgreSQL server.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantrel by VTL <support@vantrel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrel.invalid/")
# The Debian 12 runtime: Qt 6 with its SQLite and PostgreSQL drivers and its
# platform plugins, libsodium, SQLite, the fonts the documents print with and
# libcups for the label printer's queue (its driver is recommended).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6sql6 (>= 6.4), libqt6sql6-sqlite, libqt6sql6-psql, libqt6printsupport6 (>= 6.4), libqt6svg6 (>= 6.4), \
qt6-qpa-plugins, libsodium23, libsqlite3-0, fonts-dejavu-core, fonts-noto-cjk, passwd, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "poppler-utils, printer-driver-ptouch")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${PROJECT_SOURCE_DIR}/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)

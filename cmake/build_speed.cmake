# What keeps a build of this tree short on a two-core machine (the figures are
# in docs/building.md):
#
#   - the compiler cache, shared by every clone on the machine;
#   - the Qt and standard headers precompiled once per library and per kind of
#     test program (vantrel_precompile);
#   - the files of each library and test program compiled in batches (CMake's
#     unity build), so that the headers they share are read once a batch;
#   - lld in place of the BFD linker.
#
# VANTREL_UNITY=OFF and VANTREL_PCH=OFF compile every file on its own with
# only what it includes: the check that a file includes what it uses.

option(VANTREL_UNITY "Compile the files of each library and test program in batches" ON)
option(VANTREL_PCH "Precompile the Qt and standard headers" ON)

# Files per batch: large enough that the headers are read a few times only,
# small enough that the two cores get batches of similar size and that a
# change to one file recompiles a handful of others.
set(VANTREL_UNITY_BATCH_SIZE 8 CACHE STRING "Files compiled together in one batch")

# The compiler cache. Paths are made relative to the source folder and the
# build folder is not hashed, so that a second clone of the tree (a CI run, a
# colleague's checkout) reuses what the first compiled. The precompiled
# headers need the sloppiness ccache documents for them; no source of this
# tree uses __DATE__ or __TIME__.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
endif()

# __FILE__ (QTest's failure locations) relative to the source tree: the same
# text in every clone, so that the cache serves a file that expands it.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# The PCH is only worth its size when the compiler actually takes it: say so
# when it does not (a flag or a definition that differs).
if(VANTREL_PCH)
  add_compile_options(-Winvalid-pch)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A PCH without its time stamp, so that the compiler cache can reuse it.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

if(VANTREL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VANTREL_UNITY_BATCH_SIZE})
endif()

# lld links the test programs several times faster than the BFD linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VANTREL_HAS_LLD)
if(VANTREL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Qt's test library defines QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR,
# the folders of the target, for QFINDTESTDATA and QTEST_MAIN. No test of
# this tree uses either (tests/support/test_paths.h names the folders), and
# the two would make the flags of every test file differ from clone to clone,
# so that the compiler cache could serve no test file to a second clone.
macro(vantrel_drop_test_folder_definitions)
  get_target_property(vantrel_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER vantrel_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${vantrel_test_definitions}")
endmacro()

# The headers every file of a kind of target reads, precompiled once.
set(VANTREL_PCH_CORE
  <algorithm> <functional> <map> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QList> <QLocale> <QMap> <QObject> <QRegularExpression>
  <QSet> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QString> <QStringList>
  <QVariant>)
set(VANTREL_PCH_GUI ${VANTREL_PCH_CORE}
  <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPixmap> <QRectF>)
set(VANTREL_PCH_WIDGETS ${VANTREL_PCH_GUI}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QPlainTextEdit>
  <QPushButton> <QSpinBox> <QStandardItemModel> <QTabWidget> <QTableView> <QVBoxLayout>
  <QWidget>)

# vantrel_precompile(TARGET CORE|GUI|WIDGETS [TEST]): TARGET's precompiled
# headers; TEST adds the test library's.
function(vantrel_precompile target kind)
  if(NOT VANTREL_PCH)
    return()
  endif()
  set(headers ${VANTREL_PCH_${kind}})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <QTemporaryDir> <QTest>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# vantrel_reuse_precompiled(TARGET FROM): TARGET takes FROM's precompiled
# headers instead of compiling its own (the same flags, a superset of the
# include paths).
function(vantrel_reuse_precompiled target from)
  if(VANTREL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

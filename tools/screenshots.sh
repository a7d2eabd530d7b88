#!/usr/bin/env bash
# Takes the pictures of the air, ocean and road declaration windows, of the main window (with
# its menus open), of the help window, of the label printer page of Preferences
# (every main window and the dialogs once more at their opening size on 1024 x 768), of
# the sheet label window with its layout dialog and a printed sheet, of
# the company register (grid and form view, at the size they open with) and of
# the preferences, of the users and roles windows and the Change Password dialog in
# docs/screenshots/ on a virtual X display (Xvfb; tools/install-deps.sh
# installs it). Installs
# nothing itself. Uses the build folder in BUILD_DIR (default: build),
# configured by tools/build.sh, and builds only the window tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
if [ ! -f "$build_dir/build.ninja" ]; then
  echo "no build in $build_dir: run tools/build.sh first, or set BUILD_DIR" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: run tools/install-deps.sh" >&2
  exit 1
fi
export CCACHE_BASEDIR="$PWD"
cmake --build "$build_dir" --target tst_ui tst_labels_ui
mkdir -p docs/screenshots
VANTREL_SCREENSHOT_DIR="$PWD/docs/screenshots" VANTREL_TEST_CLASS=TestShipDecIATAScreenshots,TestShipDecCFRScreenshots,TestShipDecIMOScreenshots,TestFindingsScreenshots,TestShellScreenshots,TestSecurityScreenshots,TestStartupFormScreenshots,TestDesktopScreenshots \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" "$build_dir/tests/tst_ui"
# Every main window and the dialogs at the size they open with on a screen of
# 1024 x 768 (the size test; it replaces the pictures of the same windows
# taken above at a larger size).
VANTREL_SCREENSHOT_DIR="$PWD/docs/screenshots" VANTREL_TEST_CLASS=TestWindowSizes \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$build_dir/tests/tst_ui"
# The sheet label window, its layout dialog and a printed sheet (pdftoppm).
VANTREL_SCREENSHOT_DIR="$PWD/docs/screenshots" VANTREL_TEST_CLASS=TestSheetLabelForm,TestLabelPrinterPage \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" "$build_dir/tests/tst_labels_ui"
ls -l docs/screenshots/air-*.png docs/screenshots/road-declaration.png docs/screenshots/ocean-*.png docs/screenshots/main-window.png docs/screenshots/preferences.png docs/screenshots/company-*.png \
  docs/screenshots/users-window.png docs/screenshots/roles-window.png docs/screenshots/password-dialog.png \
  docs/screenshots/sheet-labels.png docs/screenshots/sheet-labels-print.png docs/screenshots/sheet-layout-dialog.png docs/screenshots/sheet-layout-fonts.png \
  docs/screenshots/search-hub.png docs/screenshots/help-window.png docs/screenshots/main-window-file-menu.png \
  docs/screenshots/preferences-label-printer.png

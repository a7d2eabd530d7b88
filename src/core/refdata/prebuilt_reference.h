#pragma once
// The reference database built once from the shipped data when the program
// is built, so that a new installation starts from a copy of it instead of
// importing the data at its first start.

#include <QString>

namespace vantrel::refdata {

inline const QString kPrebuiltReferenceName = QStringLiteral("Vantrel-reference.sqlite");

// <program dir>/../share/vantrel/Vantrel-reference.sqlite once installed, or
// reference-db/Vantrel-reference.sqlite in a folder above the program (a
// build tree). Empty when there is none.
QString prebuiltReferenceDatabase();

// Writes a complete reference database to path (replacing the file) from the
// shipped data folder. Throws on any failure; a failed build leaves no file.
// Refuses (RuleError) a path in an installation's folder: an installation's
// reference data changes only through an import by a user with Full Access.
void buildReferenceDatabase(const QString& path, const QString& dataFolder);
// The refusal of buildReferenceDatabase alone, for a caller that asks other
// questions (overwrite?) before the build.
void requireOutsideInstallations(const QString& path);

} // namespace vantrel::refdata

#pragma once
// The air declaration as a ONE Record document (JSON-LD, the air cargo
// industry's data model, namespace https://onerecord.iata.org/ns/cargo#): a
// DgDeclaration with its parties, waybill, airports, signatory, place and
// date, and one PieceDg per goods line holding an ItemDg of a ProductDg, with
// a PieceDg for each all-packed-in-one package and each overpack holding the
// pieces packed in it. Written from a signed declaration; read back into a
// new unsigned one through the same rules a typed line goes through.

#include "core/air/air_declaration_record.h"

#include <QByteArray>
#include <QString>

namespace vantrel::air {

class AirDeclaration;

inline const QString kOneRecordCargo = QStringLiteral("https://onerecord.iata.org/ns/cargo#");
inline const QString kOneRecordCodes = QStringLiteral("https://onerecord.iata.org/ns/code-lists/");

inline const QString kExportUnsigned =
    QStringLiteral("The air declaration %1 is not signed: only a signed declaration is exported. Sign it first.");

// The document of a record (its lines in their order; group numbers become pieces).
QByteArray OneRecordDocument(const AirDeclarationRecord& record);

// The open declaration's document; RuleError (kExportUnsigned) unless it is signed.
QByteArray ExportOneRecord(AirDeclaration& declaration);

// Reads a document back into a record: the signature, place and date as
// the document gives them, the groups numbered 1, 2, … in the order of the
// document. RuleError naming what is missing or malformed.
AirDeclarationRecord ReadOneRecordDocument(const QByteArray& document);

// Stores the document as a new unsigned declaration of `declaration` (which
// is left open on it) in one transaction: each line chosen from the air list
// by its UN number, packing group and name as a typed line is (the class and
// subsidiary risk must match the list's), its numbers read as typed numbers
// are, the groups numbered as the grouping commands number them, and the
// check before printing run on the whole; an error anywhere stores nothing
// (RuleError). Returns the new declaration's ID.
int ImportOneRecord(AirDeclaration& declaration, const QByteArray& document);

} // namespace vantrel::air

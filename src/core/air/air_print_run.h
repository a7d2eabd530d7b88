#pragma once
// Printing an air declaration: the checks before it (signatory, signing
// date, missing quantity texts), the page elements and parameters of the
// report "ShipDecIATA", the output options, the copies, and the emergency
// response forms and TSCA certification that may follow. Also the
// stand-alone runs of the forms and of the certification.

#include "core/printing/print_run.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vantrel::air {
class AirDeclaration;
}

namespace vantrel::data {
class Connection;
class Settings;
}

namespace vantrel::printing {

// "SignatoryAndTitle": signatory and title trimmed, joined by "/".
QString SignatoryAndTitle(const QString& signatory, const QString& title);
// "Disclaimer": the emergency contact text, the consignee's contact
// information and, when asked for, "Prepared in accordance with ICAO/IATA"
// in double quotes, joined by two blanks.
QString DisclaimerText(const QString& emergencyContact, const QString& consigneeContact, bool handlingDisclaimer);
// "PlaceAndDate": the place, a blank and the date as "13-Dec-2026".
QString PlaceAndDate(const QString& place, const QDate& date);

// Whether the installation lets the emergency contact text be changed for
// one print (the question before the declaration prints).
bool AsksEmergencyContact(const data::Settings& settings);

// The data set "ShipDec" of an air declaration: one row per line, the
// header's columns repeated, in print order.
ReportData AirShipDecData(const data::Connection& customer, int declarationID);

// Prints the declaration open in `declaration` (pending edits are posted
// first). Throws RuleError when there is nothing to print.
PrintResult PrintAirDeclaration(air::AirDeclaration& declaration, const PrintServices& services);

// The emergency response forms of the declaration on their own, with the
// "ERF Output Options" choice.
PrintResult PrintAirEmergencyForms(air::AirDeclaration& declaration, const PrintServices& services);

// The TSCA certification of the declaration on its own, with the "TSCA
// Output Options" choice.
PrintResult PrintAirTscaDeclaration(air::AirDeclaration& declaration, const PrintServices& services);

} // namespace vantrel::printing

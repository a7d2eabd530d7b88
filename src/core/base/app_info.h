#pragma once
// The program's fixed names and texts.

#include <QString>

namespace vantrel {

// Caption of the logon dialog, default caption of every message box and first
// part of the main window's caption. The fourth character of "ICA0" is a zero.
inline const QString kApplicationTitle = QStringLiteral("Vantrel 2010 (ICA0/IMO/Road)");

inline const QString kProductName = QStringLiteral("Vantrel");
inline const QString kOrganizationName = QStringLiteral("Vantrel by VTL");
inline const QString kProductComments =
    QStringLiteral("Shipper's declarations for dangerous goods by air, ocean and road.");
inline const QString kLegalNotice =
    QStringLiteral("Copyright \u00A9 2010-2026 VTL. All rights reserved.");

QString productVersion();

} // namespace vantrel

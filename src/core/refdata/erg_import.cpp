// The emergency response guidebook: its guides as forms (ERF, ERF_Detail)
// and its ID-number index (ERG_Index).

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/reference_columns.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace vantrel::refdata {

// Writes one ERF row per guide and one ERF_Detail row per section, and returns the guide numbers
// that importErgIndex checks against. Each guide needs a positive, unrepeated number; otherwise
// RuleError is thrown.
QSet<int> importErgGuides(ImportContext& context, const QJsonArray& guides)
{
    data::Connection& db = context.connection();
    Inserter forms(db, QStringLiteral("ERF"), {ReferenceColumn::ID, ReferenceColumn::Title});
    Inserter details(db, QStringLiteral("ERF_Detail"),
                     {ReferenceColumn::ID, ReferenceColumn::HeadingOrder, ReferenceColumn::Heading,
                      ReferenceColumn::Subheading, ReferenceColumn::BodyText});
    QSet<int> numbers;
    for (const QJsonValue& value : guides) {
        const QJsonObject guide = value.toObject();
        bool ok = false;
        // QJsonValue::toString gives an empty string for a non-string value, so a guide number
        // written as a JSON number fails here.
        const int number = guide.value(u"guide").toString().toInt(&ok);
        if (!ok || number <= 0)
            throw RuleError(QStringLiteral("erg/guides.json: a guide without a guide number."));
        if (numbers.contains(number))
            throw RuleError(QStringLiteral("erg/guides.json: guide %1 is given twice.").arg(number));
        numbers.insert(number);
        forms.insert({number, guide.value(u"title").toString().trimmed()});
        // A single counter serves both sections and trailing texts, so HeadingOrder continues:
        // with 3 sections and 2 footnotes, the footnotes get 4 and 5.
        int order = 0;
        for (const QJsonValue& sectionValue : guide.value(u"sections").toArray()) {
            const QJsonObject section = sectionValue.toObject();
            details.insert({number, ++order, section.value(u"heading").toString(),
                            section.value(u"subheading").toString(), section.value(u"text").toString()});
        }
        // Footnotes and the note of a blank guide follow as untitled sections.
        QStringList trailing;
        for (const QJsonValue& note : guide.value(u"footnotes").toArray())
            trailing.append(note.toString());
        // The note comes after the footnotes whenever the key is present, even with empty text.
        if (guide.contains(u"note"))
            trailing.append(guide.value(u"note").toString());
        for (const QString& text : trailing)
            details.insert({number, ++order, QString(), QString(), text});
        context.advance();
    }
    return numbers;
}

// Each record needs a four-digit UN number and a three-digit guide, optionally followed by "P".
// The guide's digits become ERF_ID and must be among knownGuides. Rows go to ERG_Index and into
// the returned index, keyed by UN number.
ErgIndex importErgIndex(ImportContext& context, const CsvTable& index, const QSet<int>& knownGuides)
{
    const int unColumn = index.requireColumn(QStringLiteral("un_number"));
    const int guideColumn = index.requireColumn(QStringLiteral("guide"));
    const int nameColumn = index.requireColumn(QStringLiteral("material_name"));
    // The tih column is optional; without it every row is stored with TIH 0.
    const int tihColumn = index.column(QStringLiteral("tih"));
    Inserter rows(context.connection(), QStringLiteral("ERG_Index"),
                  {ReferenceColumn::UN_Number, ReferenceColumn::Guide, ReferenceColumn::MaterialName,
                   ReferenceColumn::TIH, ReferenceColumn::ERF_ID});
    static const QRegularExpression unPattern(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression guidePattern(QStringLiteral("^(\\d{3})P?$"));
    ErgIndex result;
    // Counting from 1 for the header makes the first data record 2, matching parseCsv's record
    // numbers.
    int record = 1;
    for (const QStringList& row : index.rows) {
        ++record;
        const QString un = row[unColumn].trimmed();
        const QString guide = row[guideColumn].trimmed();
        const QRegularExpressionMatch guideMatch = guidePattern.match(guide);
        if (!unPattern.match(un).hasMatch() || !guideMatch.hasMatch())
            throw RuleError(QStringLiteral("%1, record %2: \"%3\" / \"%4\" is not a UN number and guide.")
                                .arg(index.fileName)
                                .arg(record)
                                .arg(un, guide));
        // "128P" gives ERF_ID 128, while the guide is stored and returned as the text "128P".
        const int erfId = guideMatch.captured(1).toInt();
        if (!knownGuides.contains(erfId))
            throw RuleError(QStringLiteral("%1, record %2: guide %3 is not among the guides.")
                                .arg(index.fileName)
                                .arg(record)
                                .arg(guide));
        const QString name = row[nameColumn].simplified();
        // Only exactly "1", after trimming, marks a TIH material.
        const bool tih = tihColumn >= 0 && row[tihColumn].trimmed() == u"1";
        rows.insert({un, guide, name, tih ? 1 : 0, erfId});
        // A UN number may have several index rows; they gather under it in file order.
        result[un].push_back(ErgIndexRow{guide, erfId, name});
        context.advance();
    }
    return result;
}

} // namespace vantrel::refdata

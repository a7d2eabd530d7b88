#include "core/hub/declaration_hub.h"

#include "core/data/case_folding.h"
#include "core/data/connection.h"
#include "core/data/timestamp_key.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::hub {

namespace {

namespace H = declaration::HeaderColumn;
namespace L = declaration::LineColumn;

// The last character of Unicode: every text that starts with p sorts before
// p + kTop, so "F(column) >= p AND F(column) < p + kTop" is an index range
// that holds whatever starts with p.
const QString kTop = QString::fromUcs4(U"\U0010FFFF");

// The conditions of one search, each a complete term, with their values.
class Conditions {
public:
    explicit Conditions(data::Dialect dialect) : m_dialect(dialect) {}

    // The column, folded.
    QString folded(const QString& column) const { return data::foldCaseSql(m_dialect, column); }

    // Each term adds its values in the order of its placeholders: the
    // pieces are built one statement after the other.

    // column >= from
    QString atLeast(const QString& column, const QString& from)
    {
        const QString bound = value(from);
        return folded(column) + QStringLiteral(" >= ") + bound;
    }
    // column LIKE pattern (the text's "%", "_" and "\" escaped)
    QString like(const QString& column, const QString& pattern)
    {
        const QString bound = value(pattern);
        return folded(column) + QStringLiteral(" LIKE ") + bound + QStringLiteral(" ESCAPE '\\'");
    }
    QString contains(const QString& column, const QString& text)
    {
        return like(column, data::matchValue(text, data::MatchMode::AnyPart));
    }
    // Whatever starts with the text. On SQLite the LIKE is preceded by the
    // range of the texts that start with it, which the folded index serves
    // (SQLite's own LIKE optimisation does not apply to a function's result).
    // PostgreSQL compares under the database's collation, where that range
    // does not hold; its LIKE stands alone.
    QString startsWith(const QString& column, const QString& text)
    {
        if (m_dialect != data::Dialect::SQLite)
            return like(column, data::matchValue(text, data::MatchMode::FromStart));
        const QString range = indexRange(column, text, text);
        const QString term = like(column, data::matchValue(text, data::MatchMode::FromStart));
        return QStringLiteral("(") + range + QStringLiteral(" AND ") + term + QStringLiteral(")");
    }
    // from <= column <= to, or column starting with to.
    QString range(const QString& column, const QString& from, const QString& to)
    {
        QString prefix;
        if (m_dialect == data::Dialect::SQLite) {
            // Both halves lie between the lower of the two bounds and to + kTop.
            const QString lower = data::foldCase(from) < data::foldCase(to) ? from : to;
            prefix = QStringLiteral("(") + indexRange(column, lower, to) + QStringLiteral(" AND ");
        }
        const QString lowerTerm = atLeast(column, from);
        const QString upper = value(to);
        const QString startTerm = like(column, data::matchValue(to, data::MatchMode::FromStart));
        const QString term = QStringLiteral("((") + lowerTerm + QStringLiteral(" AND ") + folded(column)
                             + QStringLiteral(" <= ") + upper + QStringLiteral(") OR (") + startTerm
                             + QStringLiteral("))");
        return prefix.isEmpty() ? term : prefix + term + QStringLiteral(")");
    }

    void add(const QString& term) { m_terms << term; }
    void add(const QStringList& alternatives)
    {
        if (alternatives.size() == 1)
            add(alternatives.first());
        else if (!alternatives.isEmpty())
            add(QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
    }
    void addValue(const QVariant& v) { m_values << v; }

    data::SqlCondition result() const
    {
        if (m_terms.isEmpty())
            return {};
        return {QStringLiteral(" WHERE ") + m_terms.join(QStringLiteral(" AND ")), m_values};
    }

private:
    // A folded text value.
    QString value(const QString& text)
    {
        data::requireSearchableText(text);
        m_values << data::foldCase(text);
        return data::foldCaseSql(m_dialect, QStringLiteral("?"));
    }
    QString indexRange(const QString& column, const QString& from, const QString& prefix)
    {
        m_values << data::foldCase(from) << data::foldCase(prefix) + kTop;
        return folded(column) + QStringLiteral(" >= ? AND ") + folded(column) + QStringLiteral(" < ?");
    }

    data::Dialect m_dialect;
    QStringList m_terms;
    QVariantList m_values;
};

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// A stored date of signing. SQLite holds what the program bound,
// "yyyy-MM-ddTHH:mm:ss.zzz" (or a date alone): read digit by digit, ten
// times faster than the general reading, which a long result feels; any
// other form goes to the general reading.
QDateTime dateTimeOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value.toDateTime();
    const QString text = value.toString();
    const auto digits = [&](qsizetype at, qsizetype count) {
        int number = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            number = number * 10 + (c - u'0');
        }
        return number;
    };
    const qsizetype length = text.size();
    if ((length != 10 && length != 19 && length != 23) || text.at(4) != u'-' || text.at(7) != u'-')
        return value.toDateTime();
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    if (length == 10)
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : value.toDateTime();
    if ((text.at(10) != u'T' && text.at(10) != u' ') || text.at(13) != u':' || text.at(16) != u':'
        || (length == 23 && text.at(19) != u'.'))
        return value.toDateTime();
    const QTime time(digits(11, 2), digits(14, 2), digits(17, 2), length == 23 ? digits(20, 3) : 0);
    if (!date.isValid() || !time.isValid())
        return value.toDateTime();
    return QDateTime(date, time);
}

// The reference or document number filter of one column.
void addNumberFilter(Conditions& c, const QString& column, const TextFilter& filter)
{
    switch (filter.match) {
    case TextMatch::Contains: c.add(c.contains(column, filter.from)); return;
    case TextMatch::StartsWith: c.add(c.startsWith(column, filter.from)); return;
    case TextMatch::Range:
        c.add(filled(filter.to) ? c.range(column, filter.from, filter.to) : c.atLeast(column, filter.from));
        return;
    }
}

// The company or contact filter over one or both party columns.
void addPartyFilter(Conditions& c, const QStringList& columns, const TextFilter& filter)
{
    if (!filled(filter.from) || columns.isEmpty())
        return;
    const QString to = filled(filter.to) ? filter.to : QStringLiteral("z");
    QStringList alternatives;
    for (const QString& column : columns) {
        switch (filter.match) {
        case TextMatch::Contains: alternatives << c.contains(column, filter.from); break;
        case TextMatch::StartsWith: alternatives << c.startsWith(column, filter.from); break;
        case TextMatch::Range: alternatives << c.range(column, filter.from, to); break;
        }
    }
    c.add(alternatives);
}

// The row of a found declaration, and last its date of signing as the page's key.
QString hubHeaderSelect(data::Dialect dialect, TransportMode mode, const QString& where)
{
    const declaration::DeclarationKind& kind = declaration::declarationKind(mode);
    return QStringLiteral("SELECT %1 AS DecType, ID, RefNumber, SignedOn, %2 AS DocNo, LTRIM(Shipper) AS Shipper,"
                          " LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee,"
                          " LTRIM(ConsigneeName) AS ConsigneeContact, %4 AS SignedKey FROM %3")
               .arg(int(mode))
               .arg(kind.documentColumn, kind.headerTable, data::timestampKeySql(dialect, H::SignedOn))
           + where;
}

// Newest signature first, unsigned declarations last, then the newest key,
// then the mode.
QString resultOrder(data::Dialect dialect)
{
    return dialect == data::Dialect::SQLite ? QStringLiteral(" ORDER BY SignedOn DESC, ID DESC, DecType")
                                            : QStringLiteral(" ORDER BY SignedOn DESC NULLS LAST, ID DESC, DecType");
}

// A page's part of one mode. SQLite merges the parts of a union, each read
// in the order of its mode's (SignedOn, ID) index, and stops at the page's
// end. PostgreSQL sorted such a union whole, every page a scan of the rest of
// the result; there each part is cut at the page's size itself, so that it is
// one short range of its index, and the page merges the parts. The size is
// the program's own number, written into the statement so that the planner
// knows it.
QString pagePart(data::Dialect dialect, const QString& select, int count, int part)
{
    if (dialect == data::Dialect::SQLite)
        return select;
    return QStringLiteral("SELECT * FROM (%1 ORDER BY SignedOn DESC NULLS LAST, ID DESC LIMIT %2) AS Part%3")
        .arg(select)
        .arg(count)
        .arg(part);
}

} // namespace

QStringList hubModeCaptions()
{
    QStringList captions{QStringLiteral("All Modes")};
    for (const TransportModeFacts* mode : transportModes())
        captions << mode->name;
    return captions;
}

std::optional<TransportMode> transportModeOf(HubMode mode)
{
    const auto modes = transportModes();
    const int index = int(mode);
    if (index < 1 || index > int(modes.size()))
        return std::nullopt;
    return modes[std::size_t(index - 1)]->mode;
}

HubMode hubModeOf(TransportMode mode)
{
    const auto modes = transportModes();
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i]->mode == mode)
            return HubMode(int(i) + 1);
    return HubMode::All;
}

QString documentCaption(HubMode mode)
{
    if (const std::optional<TransportMode> one = transportModeOf(mode))
        return declaration::declarationKind(*one).hubDocumentCaption;
    // Every mode's caption without its " #:", one after the other.
    QStringList names;
    for (const declaration::DeclarationKind* kind : declaration::declarationKinds())
        names << kind->hubDocumentCaption.section(QLatin1Char(' '), 0, 0);
    return names.join(QLatin1String(" / ")) + QLatin1String(" #:");
}

QStringList textMatchCaptions()
{
    return {QStringLiteral("Range"), QStringLiteral("Contains"), QStringLiteral("Starts with")};
}

data::SqlCondition BuildDecSearchWhere(data::Dialect dialect, const DecSearchFilters& filters)
{
    Conditions c(dialect);
    if (filters.signedFrom && filters.signedFrom->isValid()) {
        c.add(H::SignedOn + QStringLiteral(" >= ?"));
        c.addValue(*filters.signedFrom);
        // The "To" day is included whatever the time of signing.
        if (filters.signedTo && filters.signedTo->isValid()) {
            c.add(H::SignedOn + QStringLiteral(" < ?"));
            c.addValue(filters.signedTo->addDays(1));
        }
    }
    if (filled(filters.ref.from))
        addNumberFilter(c, H::RefNumber, filters.ref);
    if (const std::optional<TransportMode> mode = transportModeOf(filters.mode); mode && filled(filters.docNo.from))
        addNumberFilter(c, declaration::declarationKind(*mode).documentColumn, filters.docNo);

    QStringList companies;
    if (filters.shipper)
        companies << H::Shipper;
    if (filters.consignee)
        companies << H::Consignee;
    addPartyFilter(c, companies, filters.company);
    QStringList contacts;
    if (filters.shipperContact)
        contacts << H::ShipperName;
    if (filters.consigneeContact)
        contacts << H::ConsigneeName;
    addPartyFilter(c, contacts, filters.contact);
    return c.result();
}

QString HubRow::firstLine(const QString& block)
{
    const auto end = std::find_if(block.cbegin(), block.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return end == block.cend() ? block : block.left(end - block.cbegin());
}

DeclarationHub::DeclarationHub(const data::Connection& customer, std::vector<TransportMode> modes)
    : m_customer(customer), m_modes(std::move(modes))
{
}

void DeclarationHub::search(const DecSearchFilters& filters)
{
    m_where = BuildDecSearchWhere(m_customer.dialect(), filters);
    m_searched.clear();
    for (const TransportMode mode : m_modes)
        if (filters.mode == HubMode::All || transportModeOf(filters.mode) == mode)
            m_searched.push_back(mode);
    m_last.reset();
    m_atEnd = m_searched.empty();
}

// What a mode's parts of a page read: the rows after the last one read. The
// first page reads from the start. After a signed declaration come the older
// signed ones, at an equal date and key those of a later mode, and then every
// unsigned one; after an unsigned declaration, the unsigned ones of a lower
// key, or of the same key and a later mode. Each part is one range of the
// mode's (SignedOn, ID) index.
std::vector<data::SqlCondition> DeclarationHub::pageConditions(TransportMode mode) const
{
    if (!m_last)
        return {data::SqlCondition{}};
    const QString before = int(mode) > int(m_last->mode) ? QStringLiteral(" <= ") : QStringLiteral(" < ");
    const QString unsignedRows = H::SignedOn + QStringLiteral(" IS NULL");
    if (m_last->signedKey.isNull())
        return {{unsignedRows + QStringLiteral(" AND ") + H::ID + before + QStringLiteral("?"), {m_last->id}}};
    return {{QStringLiteral("(%1, %2)%3(%4, ?)")
                 .arg(H::SignedOn, H::ID, before, data::timestampKeyPlaceholder(m_customer.dialect())),
             {m_last->signedKey, m_last->id}},
            {unsignedRows, {}}};
}

QString DeclarationHub::pageStatement(QVariantList& values, int count) const
{
    const data::Dialect dialect = m_customer.dialect();
    QStringList parts;
    for (const TransportMode mode : m_searched)
        for (const data::SqlCondition& page : pageConditions(mode)) {
            QString where = m_where.sql;
            if (!page.sql.isEmpty())
                where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + page.sql;
            parts << pagePart(dialect, hubHeaderSelect(dialect, mode, where), count, int(parts.size()) + 1);
            values += m_where.values;
            values += page.values;
        }
    return parts.join(QStringLiteral(" UNION ALL ")) + resultOrder(dialect) + QStringLiteral(" LIMIT %1").arg(count);
}

std::vector<HubRow> DeclarationHub::readPage(int count)
{
    QVariantList values;
    QSqlQuery query = m_customer.exec(pageStatement(values, count), values);
    std::vector<HubRow> rows;
    while (query.next()) {
        HubRow row;
        row.mode = TransportMode(query.value(0).toInt());
        row.id = query.value(1).toInt();
        row.refNumber = query.value(2).toString();
        const QVariant signedOn = query.value(3);
        if (!signedOn.isNull())
            row.signedOn = dateTimeOf(signedOn);
        row.docNo = query.value(4).toString();
        row.shipper = query.value(5).toString();
        row.shipperContact = query.value(6).toString();
        row.consignee = query.value(7).toString();
        row.consigneeContact = query.value(8).toString();
        m_last = Cursor{query.value(9), row.id, row.mode};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HubRow> DeclarationHub::fetch(int count)
{
    std::vector<HubRow> rows;
    if (m_atEnd || count <= 0)
        return rows;
    rows = readPage(count);
    m_atEnd = int(rows.size()) < count;
    return rows;
}

void DeclarationHub::forEachRow(const std::function<void(const HubRow&, const std::vector<HubLine>&)>& take,
                                Lines lines, int pageSize)
{
    static const std::vector<HubLine> none;
    while (!m_atEnd) {
        const std::vector<HubRow> rows = readPage(pageSize);
        m_atEnd = int(rows.size()) < pageSize;
        const LinesByDeclaration pageLines = lines == Lines::Wanted ? linesOf(rows) : LinesByDeclaration{};
        for (const HubRow& row : rows) {
            const auto found = pageLines.find({row.mode, row.id});
            take(row, found == pageLines.end() ? none : found->second);
        }
    }
}

std::vector<HubLine> DeclarationHub::lines(const HubKey& key) const
{
    LinesByDeclaration read = readLines(key.first, {key.second});
    const auto found = read.find(key);
    return found == read.end() ? std::vector<HubLine>{} : std::move(found->second);
}

DeclarationHub::LinesByDeclaration DeclarationHub::linesOf(const std::vector<HubRow>& rows) const
{
    LinesByDeclaration lines;
    for (const TransportModeFacts* facts : transportModes()) {
        const TransportMode mode = facts->mode;
        QVariantList ids;
        for (const HubRow& row : rows)
            if (row.mode == mode)
                ids << row.id;
        if (!ids.isEmpty())
            lines.merge(readLines(mode, ids));
    }
    return lines;
}

// The lines of the declarations of one mode.
DeclarationHub::LinesByDeclaration DeclarationHub::readLines(TransportMode mode, const QVariantList& ids) const
{
    LinesByDeclaration read;
    const declaration::DeclarationKind& kind = declaration::declarationKind(mode);
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query = m_customer.exec(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %1 IN (%9) ORDER BY %1, ")
                .arg(kind.lineKeyColumn, L::UN_Number, L::PackingGroup, L::DGClass, L::Subrisk, L::PSN,
                     kind.hubQuantityColumn, kind.lineTable, marks.join(QLatin1Char(',')))
            + kind.lineOrder,
        ids);
    // The lines come by declaration: each declaration's list is found once.
    std::vector<HubLine>* lines = nullptr;
    int linesOf = 0;
    while (query.next()) {
        const int id = query.value(0).toInt();
        if (!lines || id != linesOf) {
            lines = &read[{mode, id}];
            linesOf = id;
        }
        HubLine& line = lines->emplace_back();
        line.unNumber = query.value(1).toString().trimmed();
        line.packingGroup = query.value(2).toString().trimmed();
        line.dgClass = query.value(3).toString().trimmed();
        line.subrisk = query.value(4).toString().trimmed();
        line.psn = query.value(5).toString();
        line.qty = query.value(6).toString();
    }
    return read;
}

} // namespace vantrel::hub

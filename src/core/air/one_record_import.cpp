// The reading side of the ONE Record document: the JSON-LD read as the
// document gives it (prefixes of its context expanded, nodes found by their
// @id wherever they stand), then stored through the rules of a typed line.

#include "core/air/one_record.h"
#include "core/air/one_record_terms.h"

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/group_lines.h"
#include "core/air/line_from_dg.h"
#include "core/base/errors.h"
#include "core/base/number_reading.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/declaration/findings.h"
#include "core/declaration/psn_choice.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <map>

namespace vantrel::air {

namespace {

using namespace one_record;

// JSON-LD keywords, which expansion leaves unchanged.
const QString kId = QStringLiteral("@id");
const QString kType = QStringLiteral("@type");
const QString kValue = QStringLiteral("@value");

// Every structural problem of the document is reported as a RuleError with this common lead-in.
RuleError malformed(const QString& what)
{
    return RuleError(QStringLiteral("The file is not a ONE Record air declaration this program reads: %1").arg(what));
}

// The document with every key, @id and @type written out in full, and its nodes by @id.
class Graph {
public:
    // Only string entries of @context become prefixes, so any nested context entry is ignored. A
    // document without @graph is read as one top node. Expansion runs before collection so that
    // the index holds fully written keys and identifiers.
    explicit Graph(const QJsonObject& document)
    {
        const QJsonValue context = document.value(QStringLiteral("@context"));
        if (context.isObject()) {
            const QJsonObject prefixes = context.toObject();
            for (auto it = prefixes.begin(); it != prefixes.end(); ++it)
                if (it.value().isString())
                    m_prefixes.insert(it.key(), it.value().toString());
        }
        QJsonValue top = document.contains(QStringLiteral("@graph")) ? document.value(QStringLiteral("@graph"))
                                                                    : QJsonValue(document);
        m_top = expand(top);
        collect(m_top);
    }

    // Every typed node in the order collect met it, depth first through the document, including
    // nested nodes and repeated identifiers.
    const std::vector<QJsonObject>& nodes() const { return m_nodes; }

    // The node itself, or the node a reference names (nothing when unknown).
    QJsonObject resolve(const QJsonValue& value) const
    {
        const QJsonObject object = value.toObject();
        // An object whose only key is @id is a link. An unknown identifier returns the link
        // itself, which has no properties, so reads through it give empty texts. Any other object,
        // even one carrying an @id, is already the node.
        if (object.size() == 1 && object.contains(kId))
            return m_byId.value(object.value(kId).toString(), object);
        return object;
    }

    // Works only on expanded nodes, whose keys the constructor has rewritten to full IRIs.
    static QString cargo(const QString& term) { return kOneRecordCargo + term; }

    static bool isA(const QJsonObject& node, const QString& type)
    {
        const QJsonValue t = node.value(kType);
        // @type may be a single type or a list of types.
        if (t.isArray())
            return t.toArray().contains(cargo(type));
        return t.toString() == cargo(type);
    }

    // The values of a property, a single value as a list of one.
    static QJsonArray values(const QJsonObject& node, const QString& term)
    {
        const QJsonValue v = node.value(cargo(term));
        // An absent or null property counts as having no values.
        if (v.isUndefined() || v.isNull())
            return {};
        if (v.isArray())
            return v.toArray();
        return QJsonArray{v};
    }

    static QJsonValue literal(const QJsonValue& value)
    {
        // Unwraps a value object such as one with @value 3 and an xsd:double @type to plain 3;
        // plain values pass through unchanged.
        return value.isObject() && value.toObject().contains(kValue) ? value.toObject().value(kValue) : value;
    }

    static QString text(const QJsonObject& node, const QString& term)
    {
        const QJsonArray all = values(node, term);
        // Only the first value counts. Numbers and booleans are turned into text through QVariant,
        // so a slac of 3 reads as "3".
        return all.isEmpty() ? QString() : literal(all.first()).toVariant().toString();
    }

    static QStringList texts(const QJsonObject& node, const QString& term)
    {
        QStringList all;
        for (const QJsonValue& v : values(node, term))
            all << literal(v).toVariant().toString();
        return all;
    }

    static bool flag(const QJsonObject& node, const QString& term)
    {
        const QJsonArray all = values(node, term);
        if (all.isEmpty())
            return false;
        const QJsonValue v = literal(all.first());
        // Accepts a JSON boolean or the string "true"; anything else, such as "1", is false.
        return v.isBool() ? v.toBool() : v.toString() == QLatin1String("true");
    }

    static QString id(const QJsonValue& value) { return value.toObject().value(kId).toString(); }

    // The last part of a code's IRI ("…#KGM": "KGM").
    static QString code(const QJsonObject& node, const QString& term)
    {
        const QJsonArray all = values(node, term);
        const QString iri = all.isEmpty() ? QString() : id(all.first());
        // An IRI without '#', such as a urn, gives an empty code.
        const qsizetype hash = iri.lastIndexOf(QLatin1Char('#'));
        return hash < 0 ? QString() : iri.mid(hash + 1);
    }

    // Returns the first value resolved to its node, or an empty object when there is none. A chain
    // of child calls therefore ends in an empty object rather than an error, and texts read from
    // it are empty.
    QJsonObject child(const QJsonObject& node, const QString& term) const
    {
        const QJsonArray all = values(node, term);
        return all.isEmpty() ? QJsonObject() : resolve(all.first());
    }

private:
    // Keywords, absolute IRIs and urn identifiers pass unchanged. "prefix:term" is expanded when
    // the context names the prefix, so "cargo:name" becomes the cargo namespace followed by
    // "name". Anything else, including an unknown prefix, stays as written.
    QString expandTerm(const QString& term) const
    {
        if (term.startsWith(QLatin1Char('@')) || term.contains(QLatin1String("://")) || term.startsWith(QLatin1String("urn:")))
            return term;
        const qsizetype colon = term.indexOf(QLatin1Char(':'));
        if (colon > 0 && m_prefixes.contains(term.left(colon)))
            return m_prefixes.value(term.left(colon)) + term.mid(colon + 1);
        return term;
    }

    QJsonValue expand(const QJsonValue& value) const
    {
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue& v : value.toArray())
                out.append(expand(v));
            return out;
        }
        if (!value.isObject())
            return value;
        const QJsonObject in = value.toObject();
        QJsonObject out;
        for (auto it = in.begin(); it != in.end(); ++it) {
            // @id and a node's @type are expanded as terms. Inside a value object, @type names a
            // datatype and is kept as written, as is @value. Every other key is expanded and its
            // value recursed into. String values of ordinary properties are never expanded, so a
            // link must be written as an @id object.
            if (it.key() == kId || (it.key() == kType && !in.contains(kValue)))
                out.insert(it.key(), it.value().isArray() ? expand(it.value()) : QJsonValue(expandTerm(it.value().toString())));
            else if (it.key() == kValue || it.key() == kType)
                out.insert(it.key(), it.value());
            else
                out.insert(expandTerm(it.key()), expand(it.value()));
        }
        // The values of @type given as a list.
        if (out.value(kType).isArray()) {
            // A @type list went through expand(), which returns strings unchanged, so each entry
            // is expanded as a term here.
            QJsonArray types;
            for (const QJsonValue& t : out.value(kType).toArray())
                types.append(expandTerm(t.toString()));
            out.insert(kType, types);
        }
        return out;
    }

    void collect(const QJsonValue& value)
    {
        if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                collect(v);
            return;
        }
        if (!value.isObject())
            return;
        const QJsonObject object = value.toObject();
        // A typed object without @value is a node; value objects are skipped. With a repeated @id,
        // the later node replaces the earlier one in the index, while both stay in the node list.
        if (object.contains(kType) && !object.contains(kValue)) {
            m_nodes.push_back(object);
            if (object.contains(kId))
                m_byId.insert(object.value(kId).toString(), object);
        }
        // Keys that are keywords are not descended into, so neither a value object's contents nor
        // the @context entry is collected.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!it.key().startsWith(QLatin1Char('@')))
                collect(it.value());
    }

    // Maps each context prefix name to its namespace IRI.
    QHash<QString, QString> m_prefixes;
    QJsonValue m_top;
    std::vector<QJsonObject> m_nodes;
    QHash<QString, QJsonObject> m_byId;
};

// Walks the same path that organization() writes, so a missing step yields empty fields rather
// than an error. Only the first two street lines are kept.
RecordParty partyFrom(const Graph& g, const QJsonObject& organization)
{
    RecordParty party;
    party.company = Graph::text(organization, QStringLiteral("name"));
    party.contact = Graph::text(g.child(organization, QStringLiteral("contactPersons")), QStringLiteral("name"));
    party.phone = Graph::text(g.child(organization, QStringLiteral("contactDetails")), QStringLiteral("textualValue"));
    const QJsonObject address = g.child(g.child(organization, QStringLiteral("basedAtLocation")), QStringLiteral("address"));
    const QStringList street = Graph::texts(address, QStringLiteral("streetAddressLines"));
    party.address1 = street.value(0);
    party.address2 = street.value(1);
    party.city = Graph::text(address, QStringLiteral("cityName"));
    party.postalCode = Graph::text(address, QStringLiteral("textualPostCode"));
    party.region = Graph::text(g.child(address, QStringLiteral("regionCode")), QStringLiteral("code"));
    party.country = Graph::text(g.child(address, QStringLiteral("country")), QStringLiteral("codeDescription"));
    return party;
}

// An absent property gives nothing. A present value that is not an integer, such as "2.5", is an
// error. The value goes through text first, so both 4 and "4" read as 4.
std::optional<int> wholeNumber(const QJsonObject& node, const QString& term)
{
    const QJsonArray all = Graph::values(node, term);
    if (all.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = Graph::literal(all.first()).toVariant().toString().toInt(&ok);
    if (!ok)
        throw malformed(QStringLiteral("%1 is not a whole number.").arg(term));
    return value;
}

// The emergency contact found on a line's item, handed back to the caller, which keeps the first
// non-empty one.
struct EmergencyContact {
    QString number;
    QString registrant;
};

// Reverses linePiece. A line piece that contains a piece is read as outer plus inner packaging;
// otherwise it is read as single packaging. Only the first contained piece and the first contained
// item are read.
RecordLine lineFrom(const Graph& g, const QJsonObject& piece, EmergencyContact& contact)
{
    RecordLine line;
    line.qtyAndPackingType = Graph::text(piece, QStringLiteral("goodsDescription"));
    line.outers = wholeNumber(piece, QStringLiteral("slac"));
    const QString outer = Graph::text(g.child(g.child(piece, QStringLiteral("packagingType")), QStringLiteral("typeCode")),
                                      QStringLiteral("code"));
    QJsonObject holder = piece;
    const QJsonObject inner = g.child(piece, QStringLiteral("containedPieces"));
    if (!inner.isEmpty()) {
        line.innerIdentifier = Graph::text(g.child(g.child(inner, QStringLiteral("packagingType")),
                                                   QStringLiteral("typeCode")),
                                           QStringLiteral("code"));
        line.innersPerOuter = wholeNumber(inner, QStringLiteral("slac"));
        line.outerIdentifier = outer;
        holder = inner;
    } else {
        line.singleIdentifier = outer;
    }
    const QJsonObject item = g.child(holder, QStringLiteral("containedItems"));
    // A missing item resolves to an empty object, which fails the type test, so a missing item and
    // a mistyped item both end here.
    if (!Graph::isA(item, QStringLiteral("ItemDg")))
        throw malformed(QStringLiteral("a piece of the declaration holds no ItemDg."));
    const QJsonObject emergency = g.child(item, QStringLiteral("emergencyContact"));
    if (!emergency.isEmpty()) {
        contact.registrant = Graph::text(emergency, QStringLiteral("name"));
        contact.number = Graph::text(g.child(emergency, QStringLiteral("contactDetails")), QStringLiteral("textualValue"));
    }
    const QJsonObject product = g.child(item, QStringLiteral("ofProduct"));
    if (!Graph::isA(product, QStringLiteral("ProductDg")))
        throw malformed(QStringLiteral("an item of the declaration describes no ProductDg."));
    line.unNumber = Graph::text(product, QStringLiteral("unNumber"));
    line.psn = Graph::text(product, QStringLiteral("properShippingName"));
    line.technicalName = Graph::text(product, QStringLiteral("technicalName"));
    line.dgClass = Graph::text(product, QStringLiteral("hazardClassificationId"));
    line.subrisk = Graph::text(product, QStringLiteral("additionalHazardClassificationId"));
    // The packing group is set only when the property is present; the group is the part of its IRI
    // after '#'.
    if (!Graph::values(product, QStringLiteral("packagingDangerLevelCode")).isEmpty())
        line.packingGroup = Graph::code(product, QStringLiteral("packagingDangerLevelCode"));
    line.packingInstruction = Graph::text(product, QStringLiteral("packingInstructionNumber"));
    line.authorization = Graph::text(product, QStringLiteral("authorizationInformation"));
    if (line.unNumber.isEmpty())
        throw malformed(QStringLiteral("a ProductDg has no unNumber."));

    // The first of these properties present on the item supplies the quantity and unit. The loop
    // stops there even if that property holds no number.
    for (const QString& property : {QStringLiteral("netWeightMeasure"), QStringLiteral("weight"),
                                    QStringLiteral("itemQuantity")}) {
        const QJsonObject value = g.child(item, property);
        if (value.isEmpty())
            continue;
        const QJsonArray number = Graph::values(value, QStringLiteral("numericalValue"));
        if (!number.isEmpty()) {
            const QJsonValue v = Graph::literal(number.first());
            // Accepts a JSON number or a numeric string, so "2.5" gives 2.5.
            bool ok = v.isDouble();
            const double d = ok ? v.toDouble() : v.toString().toDouble(&ok);
            if (!ok)
                throw malformed(QStringLiteral("a quantity is not a number."));
            line.qtyPerInner = d;
        }
        // A unit IRI is mapped back to unit text through UnitOf, together with the property it
        // stood under; without a unit IRI, the textual unit is taken as written.
        line.unit = Graph::values(value, QStringLiteral("unit")).isEmpty()
                        ? Graph::text(value, QStringLiteral("textualValue"))
                        : UnitOf(property, Graph::code(value, QStringLiteral("unit")));
        break;
    }

    // The CAO handling code wins. Otherwise, an authorization starting with the limited-quantity
    // text gives limited quantity, and a packing instruction or goods description gives passenger
    // and cargo. With none of these, the transport type stays unset.
    bool cao = false;
    for (const QJsonValue& code : Graph::values(piece, QStringLiteral("specialHandlingCodes")))
        cao = cao || Graph::id(code).endsWith(QLatin1String("#CAO"));
    if (cao)
        line.transportType = kCargoAircraftOnlyType;
    else if (line.authorization.startsWith(kLimitedQuantity.trimmed(), Qt::CaseInsensitive))
        line.transportType = kLimitedQuantityType;
    else if (!line.packingInstruction.isEmpty() || !line.qtyAndPackingType.isEmpty())
        line.transportType = kPassengerAndCargoType;
    // Group numbers are filled in later by ReadOneRecordDocument, once every line piece is known.
    line.allPackedInOne = NoGroup;
    line.overpack = NoGroup;
    return line;
}

double readAmount(const QString& field, double value, NumberKind kind)
{
    // The number is written with 15 significant digits in the C locale and read back by
    // ReadNumber, so document numbers meet the same limits as typed ones; 0.5, for example, is
    // read as the text "0.5". A refusal becomes the RuleError.
    const NumberReading reading = ReadNumber(field, QString::number(value, 'g', 15), kind, QLocale::c());
    if (!reading.value)
        throw RuleError(reading.refusal);
    return *reading.value;
}

// The air entry of a line: by its UN number, packing group and name, as a
// clerk picks it on the search page.
DgChoice chooseEntry(const data::Connection& reference, const RecordLine& line, int number)
{
    // The candidates are the air entries with the line's UN number; finding none is an error.
    const QList<int> ids = AirEntriesWithUnNumber(reference, line.unNumber);
    if (ids.isEmpty())
        throw RuleError(QStringLiteral("Line %1: the air list holds no dangerous good with the UN number %2.")
                            .arg(number)
                            .arg(line.unNumber));
    std::vector<DgChoice> fits;
    std::vector<DgChoice> ofGroup;
    for (const int id : ids) {
        const QStringList groups = AirPackingGroupsOf(reference, id);
        QString group;
        for (const QString& g : groups)
            if (g.trimmed().compare(line.packingGroup, Qt::CaseInsensitive) == 0)
                group = g;
        // An entry whose packing groups do not include the line's is skipped. An entry with no
        // packing groups, or a line with no packing group, is kept with the group left empty.
        if (!groups.isEmpty() && group.isEmpty() && !line.packingGroup.isEmpty())
            continue;
        const std::optional<DgChoice> choice = DgChoiceOf(reference, id, group);
        if (!choice)
            continue;
        ofGroup.push_back(*choice);
        // An entry fits when its PSN matches the line's, trimmed and ignoring case, or when
        // psnChoiceNeeded holds for its PSN. addLine answers any PSN choice with the document's
        // name.
        if (choice->psn.trimmed().compare(line.psn.trimmed(), Qt::CaseInsensitive) == 0
            || declaration::psnChoiceNeeded(choice->psn))
            fits.push_back(*choice);
    }
    // Exactly one fit wins. Failing that, a lone entry of the group is taken even if its name
    // differs. For example, of two PG II entries, the one named as the line is chosen; if neither
    // matches the name, the line is an error.
    if (fits.size() == 1)
        return fits.front();
    if (fits.empty() && ofGroup.size() == 1)
        return ofGroup.front();   // the name is checked when the line is added
    // No entry in the group means the packing group is not listed. Otherwise, several fits, or
    // several entries with no fit, leave the line ambiguous.
    if (ofGroup.empty())
        throw RuleError(QStringLiteral("Line %1: the air list holds UN%2 in no packing group %3.")
                            .arg(number)
                            .arg(line.unNumber, line.packingGroup));
    throw RuleError(QStringLiteral("Line %1: the air list holds several entries of UN%2 named \"%3\"; "
                                   "the line cannot be matched to one.")
                        .arg(number)
                        .arg(line.unNumber, line.psn));
}

// An empty text is stored as NULL rather than as an empty string.
void setText(data::RecordSet& set, const QString& column, const QString& text)
{
    set.setValue(column, text.isEmpty() ? QVariant() : QVariant(text));
}

template <typename T>
void setOptional(data::RecordSet& set, const QString& column, const std::optional<T>& value)
{
    // A missing value is stored as NULL.
    set.setValue(column, value ? QVariant(*value) : QVariant());
}

void writeParty(data::RecordSet& header, const PartyColumns& c, const RecordParty& p)
{
    setText(header, c.company, p.company);
    setText(header, c.contact, p.contact);
    setText(header, c.phone, p.phone);
    setText(header, c.address1, p.address1);
    setText(header, c.address2, p.address2);
    setText(header, c.city, p.city);
    setText(header, c.region, p.region);
    setText(header, c.country, p.country);
    setText(header, c.postalCode, p.postalCode);
}

// Adds the line through AddLineFromDG as a typed line would be, checks it against the list, then
// overwrites the stored row with the document's values. package and overpack are the declaration's
// own group numbers, or NoGroup for none.
void addLine(AirDeclaration& declaration, const RecordLine& line, int number, int package, int overpack)
{
    const DgChoice choice = chooseEntry(declaration.reference(), line, number);
    const AddLineResult added = AddLineFromDG(
        declaration, choice, line.technicalName,
        [&](const QString&) -> std::optional<QString> {
            // The technical-name callback answers with the document's name; if the document gives
            // none, the import fails with TechnicalNameRequiredText for the entry.
            if (line.technicalName.isEmpty())
                throw RuleError(QStringLiteral("Line %1: %2").arg(number).arg(TechnicalNameRequiredText(choice)));
            return line.technicalName;
        },
        [&](const QString&, const QStringList&) -> std::optional<QString> { return line.psn; });
    // A refusal from the add-line rules aborts the whole import with the line number attached; a
    // sort order of zero means no row was added.
    if (added.refusal)
        throw RuleError(QStringLiteral("Line %1: %2").arg(number).arg(added.refusal->text));
    if (added.sortOrder == 0)
        throw RuleError(QStringLiteral("Line %1 (UN%2) was not added.").arg(number).arg(line.unNumber));

    data::RecordSet& lines = declaration.lines();
    // The new row is found again by the sort order AddLineFromDG reported, so the edit below
    // changes that row only.
    if (!lines.locate(AirLineColumn::SortOrder, added.sortOrder))
        throw RuleError(QStringLiteral("Line %1 (UN%2) was not added.").arg(number).arg(line.unNumber));
    const AirLineView stored(lines);
    const auto sameAsList = [&](const QString& what, const QString& listed, const QString& given) {
        if (listed.trimmed().compare(given.trimmed(), Qt::CaseInsensitive) != 0)
            throw RuleError(QStringLiteral("Line %1 (UN%2): the document gives the %3 \"%4\", the air list \"%5\".")
                                .arg(number)
                                .arg(line.unNumber, what, given, listed));
    };
    // Class and subsidiary risk come from the list and are compared before the document's values
    // are written; two blanks count as a match.
    sameAsList(QStringLiteral("class"), stored.dgClass(), line.dgClass);
    sameAsList(QStringLiteral("subsidiary risk"), stored.subrisk(), line.subrisk);

    lines.edit();
    setText(lines, AirLineColumn::PSN, line.psn);
    setText(lines, AirLineColumn::TechnicalName, line.technicalName);
    setOptional(lines, AirLineColumn::IATA_TransportTypeID, line.transportType);
    setText(lines, AirLineColumn::PackingInstruction, line.packingInstruction);
    setText(lines, AirLineColumn::AuthorizationColumn, line.authorization);
    setText(lines, AirLineColumn::QtyAndPackingType, line.qtyAndPackingType);
    // The goods description fills both the column and its holder column.
    setText(lines, AirLineColumn::QtyAndPackingTypeHolder, line.qtyAndPackingType);
    setText(lines, AirLineColumn::InnerIdentifier, line.innerIdentifier);
    setText(lines, AirLineColumn::OuterIdentifier, line.outerIdentifier);
    setText(lines, AirLineColumn::SingleIdentifier, line.singleIdentifier);
    const QString field = QStringLiteral("line %1").arg(number);
    // Counts go through the typed-number rules as counts, and the quantity per inner as an amount,
    // so the document cannot store a number that typing would refuse.
    const auto count = [&](const std::optional<int>& value) -> std::optional<int> {
        if (!value)
            return std::nullopt;
        return int(readAmount(field, *value, NumberKind::Count));
    };
    setOptional(lines, AirLineColumn::NoOfInnersPerOuter, count(line.innersPerOuter));
    setOptional(lines, AirLineColumn::NoOfOuters, count(line.outers));
    setOptional(lines, AirLineColumn::QtyPerInner,
                line.qtyPerInner ? std::optional<double>(readAmount(field, *line.qtyPerInner, NumberKind::Amount))
                                 : std::nullopt);
    setText(lines, AirLineColumn::UnitOfMeasure, line.unit);
    lines.setValue(AirLineColumn::AllPackedInOne, package);
    // The package count, overpack description and overpack count are stored only for a line that
    // is in the group; otherwise they are NULL.
    setOptional(lines, AirLineColumn::NoOfAllPackedInOnes, package == NoGroup ? std::nullopt : count(line.allPackedInOnes));
    lines.setValue(AirLineColumn::Overpack, overpack);
    setText(lines, AirLineColumn::OverpackDesc, overpack == NoGroup ? QString() : line.overpackDesc);
    setOptional(lines, AirLineColumn::OverpackQty, overpack == NoGroup ? std::nullopt : count(line.overpackQty));
    lines.post();
}

} // namespace

AirDeclarationRecord ReadOneRecordDocument(const QByteArray& document)
{
    QJsonParseError error;
    // A parse failure reports Qt's error text and the byte offset.
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (json.isNull())
        throw malformed(QStringLiteral("the JSON cannot be read (%1 at %2).").arg(error.errorString()).arg(error.offset));
    if (!json.isObject())
        throw malformed(QStringLiteral("the document is not a JSON object."));
    const Graph g(json.object());

    std::vector<QJsonObject> declarations;
    for (const QJsonObject& node : g.nodes())
        if (Graph::isA(node, QStringLiteral("DgDeclaration")))
            declarations.push_back(node);
    // Exactly one DgDeclaration is required; its @id ties the pieces to it.
    if (declarations.size() != 1)
        throw malformed(declarations.empty() ? QStringLiteral("it holds no DgDeclaration.")
                                             : QStringLiteral("it holds more than one DgDeclaration."));
    const QJsonObject dec = declarations.front();
    const QString decID = dec.value(kId).toString();

    AirDeclarationRecord record;
    record.refNumber = Graph::text(dec, QStringLiteral("shippingRefNo"));
    record.handlingInfo = Graph::text(dec, QStringLiteral("handlingInformation"));
    // Any text other than the cargo-aircraft-only text, including no text, reads as passenger and
    // cargo.
    record.cargoAircraftOnly =
        Graph::text(dec, QStringLiteral("aircraftLimitationInformation")).compare(kCargoAircraftOnlyText, Qt::CaseInsensitive) == 0;
    const QString date = Graph::text(dec, QStringLiteral("declarationDate"));
    // The first ten characters are read as an ISO date; a missing or malformed date gives an
    // invalid QDate.
    record.signedOn = QDate::fromString(date.left(10), Qt::ISODate);
    record.signedAt = Graph::text(g.child(dec, QStringLiteral("declarationPlace")), QStringLiteral("locationName"));
    record.departureAirport = Graph::text(g.child(dec, QStringLiteral("departureLocation")), QStringLiteral("locationName"));
    record.destinationAirport = Graph::text(g.child(dec, QStringLiteral("arrivalLocation")), QStringLiteral("locationName"));
    // Parties are told apart by the code of their role. Other roles are ignored, and a repeated
    // role overwrites the earlier one.
    for (const QJsonValue& value : Graph::values(dec, QStringLiteral("involvedParties"))) {
        const QJsonObject party = g.resolve(value);
        const QString role = Graph::code(party, QStringLiteral("partyRole"));
        const QJsonObject details = g.child(party, QStringLiteral("partyDetails"));
        if (role == QLatin1String("SHP")) {
            record.shipper = partyFrom(g, details);
        } else if (role == QLatin1String("CNE")) {
            record.consignee = partyFrom(g, details);
        } else if (role == QLatin1String("DCL")) {
            record.signatory = Graph::text(details, QStringLiteral("name"));
            record.signatoryTitle = Graph::text(details, QStringLiteral("jobTitle"));
            record.signatoryCompany =
                Graph::text(g.child(details, QStringLiteral("associatedOrganization")), QStringLiteral("name"));
        }
    }
    const QJsonObject waybill = g.child(g.child(dec, QStringLiteral("issuedForShipment")), QStringLiteral("waybill"));
    QString otherWaybill;
    for (const QJsonValue& value : Graph::values(waybill, QStringLiteral("otherIdentifiers"))) {
        const QJsonObject other = g.resolve(value);
        // The last other identifier of the waybill type supplies the third waybill part.
        if (Graph::text(other, QStringLiteral("otherIdentifierType")) == kWaybillIdentifierType)
            otherWaybill = Graph::text(other, QStringLiteral("textualValue"));
    }
    record.waybill = JoinWaybill({Graph::text(waybill, QStringLiteral("waybillPrefix")),
                                  Graph::text(waybill, QStringLiteral("waybillNumber")), otherWaybill});

    // The pieces of this declaration: line pieces in document order, then the groups.
    std::map<QString, size_t> lineOfPiece;
    std::vector<QJsonObject> packages;
    std::vector<QJsonObject> overpacks;
    for (const QJsonObject& node : g.nodes()) {
        if (!Graph::isA(node, QStringLiteral("PieceDg")))
            continue;
        const QJsonArray owners = Graph::values(node, QStringLiteral("dgDeclaration"));
        // Only pieces whose first dgDeclaration link names this declaration are read; other pieces
        // in the graph are ignored.
        if (owners.isEmpty() || Graph::id(owners.first()) != decID)
            continue;
        // A piece is a group only when its indicator is present and true; a false indicator makes
        // it a goods line.
        const bool package = !Graph::values(node, QStringLiteral("allPackedInOneIndicator")).isEmpty()
                             && Graph::flag(node, QStringLiteral("allPackedInOneIndicator"));
        const bool overpack = !Graph::values(node, QStringLiteral("overpackIndicator")).isEmpty()
                              && Graph::flag(node, QStringLiteral("overpackIndicator"));
        if (package) {
            packages.push_back(node);
        } else if (overpack) {
            overpacks.push_back(node);
        } else {
            // Each line piece's @id maps to its index in record.lines, so the group references
            // below can be resolved.
            lineOfPiece[node.value(kId).toString()] = record.lines.size();
            EmergencyContact contact;
            record.lines.push_back(lineFrom(g, node, contact));
            // Lines are read in graph order. The first line whose item names an emergency contact
            // supplies the declaration's contact; a line with none leaves both fields empty, so
            // the search goes on.
            if (record.emergencyContact.isEmpty() && record.emergencyRegistrant.isEmpty()) {
                record.emergencyContact = contact.number;
                record.emergencyRegistrant = contact.registrant;
            }
        }
    }
    if (record.lines.empty())
        throw malformed(QStringLiteral("the declaration has no goods (PieceDg) lines."));

    // Maps each package's @id to the indices of its lines, so that an overpack holding a package
    // can reach the lines inside it.
    std::map<QString, std::vector<size_t>> linesOfPackage;
    int number = 0;
    // Packages are numbered 1, 2, … in document order. Each must hold only goods-line pieces, and
    // each member line takes the package's number and slac; a line in two packages keeps the last.
    for (const QJsonObject& package : packages) {
        ++number;
        std::vector<size_t>& members = linesOfPackage[package.value(kId).toString()];
        for (const QJsonValue& piece : Graph::values(package, QStringLiteral("containedPieces"))) {
            const auto found = lineOfPiece.find(Graph::id(piece));
            if (found == lineOfPiece.end())
                throw malformed(QStringLiteral("an all-packed-in-one piece holds a piece that is no goods line."));
            RecordLine& line = record.lines[found->second];
            line.allPackedInOne = number;
            line.allPackedInOnes = wholeNumber(package, QStringLiteral("slac"));
            members.push_back(found->second);
        }
    }
    number = 0;
    for (const QJsonObject& overpack : overpacks) {
        ++number;
        for (const QJsonValue& piece : Graph::values(overpack, QStringLiteral("containedPieces"))) {
            std::vector<size_t> members;
            if (const auto line = lineOfPiece.find(Graph::id(piece)); line != lineOfPiece.end())
                members.push_back(line->second);
            else if (const auto package = linesOfPackage.find(Graph::id(piece)); package != linesOfPackage.end())
                members = package->second;
            else
                throw malformed(QStringLiteral("an overpack holds a piece that is neither a goods line nor a package."));
            for (const size_t index : members) {
                RecordLine& line = record.lines[index];
                line.overpack = number;
                line.overpackQty = wholeNumber(overpack, QStringLiteral("slac"));
                line.overpackDesc = Graph::text(overpack, QStringLiteral("goodsDescription"));
            }
        }
    }
    return record;
}

int ImportOneRecord(AirDeclaration& declaration, const QByteArray& document)
{
    // The document is read and checked in full before the rights check or any database work, so a
    // malformed file changes nothing.
    const AirDeclarationRecord record = ReadOneRecordDocument(document);
    declaration.requireChangeRight();
    data::Connection& customer = declaration.customer();
    int id = 0;
    try {
        // Everything from the new declaration to the check before printing runs in this one
        // transaction, which is committed only at the end.
        data::Transaction transaction(customer);
        declaration.NewDeclaration();
        data::RecordSet& header = declaration.header();
        if (!header.isEditing())
            header.edit();
        setText(header, AirHeaderColumn::RefNumber, record.refNumber);
        setText(header, AirHeaderColumn::Waybill, record.waybill);
        setText(header, AirHeaderColumn::DepartureAirport, record.departureAirport);
        setText(header, AirHeaderColumn::DestinationAirport, record.destinationAirport);
        setText(header, AirHeaderColumn::EmergencyContactInfo, record.emergencyContact);
        setText(header, AirHeaderColumn::EmergencyRegistrant, record.emergencyRegistrant);
        writeParty(header, ShipperColumns(), record.shipper);
        writeParty(header, ConsigneeColumns(), record.consignee);
        // The header is saved before its ID is read; the group numbering below passes that ID to
        // nextGroupNumber.
        declaration.Save();
        id = declaration.id();

        std::map<int, int> packages;
        std::map<int, int> overpacks;
        // Maps a document group number to a fresh declaration group number on first use; later
        // lines of the same group reuse it. Document packages 1, 1, 2 therefore call
        // nextGroupNumber twice, and NoGroup stays NoGroup.
        const auto groupNumber = [&](std::map<int, int>& numbers, GroupKind kind, int documentNumber) {
            if (documentNumber == NoGroup)
                return NoGroup;
            auto found = numbers.find(documentNumber);
            if (found == numbers.end())
                found = numbers.emplace(documentNumber, nextGroupNumber(customer, kind, id)).first;
            return found->second;
        };
        int number = 0;
        for (const RecordLine& line : record.lines) {
            ++number;
            // Lines are added in record order and numbered from 1; those numbers appear in every
            // error message.
            addLine(declaration, line, number, groupNumber(packages, GroupKind::AllPackedInOne, line.allPackedInOne),
                    groupNumber(overpacks, GroupKind::Overpack, line.overpack));
        }
        // The handling information and the aircraft as the document declared them.
        if (!header.isEditing())
            header.edit();
        // These values are written after every line has been added, and the header is then saved
        // again.
        setText(header, AirHeaderColumn::AddHandlingInfo, record.handlingInfo);
        header.setValue(AirHeaderColumn::CAO, record.cargoAircraftOnly ? 1 : 0);
        declaration.Save();

        QStringList errors;
        // Only error-level findings stop the import, and only they are reported. A finding that
        // has a line number is prefixed with it.
        for (const declaration::Finding& finding : declaration.CheckBeforePrinting())
            if (finding.level == declaration::FindingLevel::Error)
                errors << (finding.line ? QStringLiteral("Line %1: %2").arg(finding.line).arg(finding.message)
                                        : finding.message);
        if (!errors.isEmpty())
            throw RuleError(QStringLiteral("The declaration was not imported; the check before printing finds:\n")
                            + errors.join(QLatin1Char('\n')));
        // Getting here without an error is the only path to commit.
        transaction.commit();
    } catch (...) {
        // On any error, the declaration is moved onto a fresh new one and the error passes on; the
        // uncommitted transaction stores nothing.
        declaration.NewDeclaration();
        throw;
    }
    // After the commit, the stored declaration is loaded so the caller's declaration is left open
    // on it.
    declaration.LoadDeclaration(id, false);
    return id;
}

} // namespace vantrel::air

/*
 * Turns a reference table's proper shipping name text into the names a line may print, and checks
 * a chosen name. psnWithoutDescriptions strips descriptive parentheses and trailing descriptions,
 * then alternatives splits the result at qualifying " or " separators. psnProposals lists those
 * pieces plus the whole stripped text, which psnRefusal and psnToPrint check a given name against.
 * Several of the scans track parenthesis depth, so text inside parentheses never splits or cuts a
 * name.
 */
#include "core/declaration/psn_choice.h"

#include "core/data/connection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vantrel::declaration {

namespace {

// Drops blanks and the commas a cut leaves at the end ("..., n.o.s., or B").
QString withoutTrailingComma(const QString& text)
{
    QString result = text.trimmed();
    // Loops because a cut can leave more than one comma at the end, as in "x, ,"; each pass drops
    // one comma and the blanks before it.
    while (result.endsWith(QLatin1Char(',')))
        result = result.chopped(1).trimmed();
    return result;
}

// Whether the parenthesis at `open` holds descriptive text.
bool descriptiveParenthesis(const QString& text, qsizetype open)
{
    // Only the 12 characters after "(" are examined, trimmed, which is enough for the longest
    // keyword; the match ignores case, so "(Including" also counts.
    const QString inside = text.mid(open + 1, 12).trimmed();
    for (const char* word : {"including", "includes", "e.g."})
        if (inside.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The index after the parenthesis that closes the one at `open` (the text's
// end when it is not closed).
qsizetype afterParenthesis(const QString& text, qsizetype open)
{
    // Counting starts at the opening parenthesis itself. For "(a (b) c) d" with open 0, depth goes
    // 1, 2, 1, 0 and the result is 9, just past the outer ")".
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// Where descriptive text outside parentheses begins at i, if it does.
bool descriptionStartsAt(const QString& text, qsizetype i)
{
    const QStringView rest = QStringView(text).mid(i);
    // ", see " is tested at the comma, so the comma is cut along with the cross-reference.
    if (rest.startsWith(QLatin1String(" includes ")) || rest.startsWith(QLatin1String(" see "))
        || rest.startsWith(QLatin1String(", see ")))
        return true;
    // A comma before " including " marks a clause that belongs to the name, so nothing is cut; i >
    // 0 guards the look-back.
    return rest.startsWith(QLatin1String(" including ")) && i > 0 && text.at(i - 1) != QLatin1Char(',');
}

// Whether a name begins at i: an upper-case letter or a digit, perhaps
// after "(", and no Roman numeral ("Packing Group II or III").
bool nameStartsAt(const QString& text, qsizetype i)
{
    // An opening "(" is stepped over, so "(BIO) Medical waste" starts a name.
    if (i < text.size() && text.at(i) == QLatin1Char('('))
        ++i;
    if (i >= text.size())
        return false;
    const QChar first = text.at(i);
    if (first.isDigit())
        return true;
    if (!first.isUpper())
        return false;
    qsizetype end = i;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    // A word made only of I, V and X counts as a Roman numeral, so "Packing Group II or III" does
    // not split before "III"; a lone "I" or "X" word is likewise no name.
    static const QRegularExpression roman(QStringLiteral("^[IVX]+$"));
    return !roman.match(text.mid(i, end - i)).hasMatch();
}

// The alternatives the text joins with " or ".
QStringList alternatives(const QString& text)
{
    static const QLatin1String separator(" or ");
    QStringList parts;
    // The depth is clamped at 0, so a stray ")" does not keep later " or " separators from
    // splitting.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (depth == 0 && QStringView(text).mid(i).startsWith(separator)
                 && nameStartsAt(text, i + separator.size())) {
            parts << withoutTrailingComma(text.mid(start, i - start));
            start = i + separator.size();
            // i is set one before start, so the loop's ++i resumes at the first character of the
            // next name.
            i = start - 1;
        }
    }
    parts << text.mid(start).trimmed();
    // Pieces left empty after trimming are dropped; an empty text therefore gives no alternatives.
    parts.removeAll(QString());
    return parts;
}

// The words of a text, lower-cased: its runs of letters and digits.
QStringList wordsOf(const QString& text)
{
    // Runs of letters and digits, case-folded: "2,4-Toluenediamine" gives "2", "4" and
    // "toluenediamine"; punctuation never takes part in a comparison.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured().toCaseFolded();
    return words;
}

bool containsWords(const QStringList& text, const QStringList& part)
{
    // An empty part never matches, nor one longer than the text. Otherwise each start is tried for
    // a consecutive run in order, so "dry ice" matches the words of "... solid or Dry ice" but
    // "ice dry" does not.
    if (part.isEmpty() || part.size() > text.size())
        return false;
    for (qsizetype start = 0; start + part.size() <= text.size(); ++start)
        if (text.mid(start, part.size()) == part)
            return true;
    return false;
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

Message warning(const QString& text)
{
    return WarningMessage(text, kPsnChoiceCaption);
}

// "UN1845" for "1845" or "UN1845"; an NA number as it stands.
QString idNumberText(const QString& number)
{
    // Only a number starting with a digit gets the prefix, so "NA1993" and "UN1845" stay as given.
    const QString trimmed = number.trimmed();
    return !trimmed.isEmpty() && trimmed.at(0).isDigit() ? QStringLiteral("UN") + trimmed : trimmed;
}

} // namespace

QString psnWithoutDescriptions(const QString& tableText)
{
    const QString text = tableText.trimmed();
    QString kept;
    bool cut = false;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A descriptive parenthesis is skipped whole, nested ones included, and the scan goes on
        // after it, so text that follows, such as ", flammable", is kept.
        if (c == QLatin1Char('(') && descriptiveParenthesis(text, i)) {
            // The blank in front of it goes with it: "material (including ...), flammable".
            while (kept.endsWith(QLatin1Char(' ')))
                kept.chop(1);
            i = afterParenthesis(text, i) - 1;
            cut = true;
            continue;
        }
        // A top-level description ends the name: everything from there on is dropped.
        if (depth == 0 && descriptionStartsAt(text, i)) {
            cut = true;
            break;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        kept += c;
    }
    // The trailing-comma cleanup runs only after a cut, so a text without descriptions comes back
    // just trimmed.
    return cut ? withoutTrailingComma(kept) : kept;
}

QStringList psnProposals(const QString& tableText)
{
    const QString whole = psnWithoutDescriptions(tableText);
    // Alternatives come first in table order, then the whole text; removeDuplicates drops the
    // whole text when it is the only alternative, as "Butane" from "Butane see also ...".
    QStringList proposals = alternatives(whole);
    if (!whole.isEmpty())
        proposals << whole;
    proposals.removeDuplicates();
    return proposals;
}

bool psnChoiceNeeded(const QString& tableText)
{
    const QStringList proposals = psnProposals(tableText);
    // No choice is needed for an empty table text (no proposals) or when the only proposal equals
    // the trimmed table text. A text that loses a description gives a single proposal that differs
    // from the table text, so the shipper is still asked.
    return !proposals.isEmpty() && !(proposals.size() == 1 && proposals.first() == tableText.trimmed());
}

std::optional<Message> psnRefusal(const QString& tableText, const QString& name, const PsnColumn& column)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return warning(QStringLiteral("The proper shipping name to print is blank. Choose one of the names \"%1\" "
                                      "offers, or type words of it.")
                           .arg(tableText.trimmed()));
    // What the mode stores beside the name counts toward the width: a 30-character name with
    // besides 12 in a 40-wide column is 2 too long. A width of 0 skips this check.
    const int length = int(trimmed.size()) + column.besides;
    if (column.width > 0 && length > column.width)
        return warning(QStringLiteral("The proper shipping name is %1 characters too long: the line holds %2 "
                                      "characters%3.")
                           .arg(length - column.width)
                           .arg(column.width)
                           .arg(column.besides > 0 && !column.besidesWhat.isEmpty()
                                    ? QStringLiteral(" with ") + column.besidesWhat
                                    : QString()));
    const QStringList proposals = psnProposals(tableText);
    // Accepted when it equals a proposal ignoring case, or when its words run consecutively in the
    // words of the original table text, whose cut descriptions count too.
    if (proposals.contains(trimmed, Qt::CaseInsensitive) || containsWords(wordsOf(tableText), wordsOf(trimmed)))
        return std::nullopt;
    return warning(QStringLiteral("\"%1\" is not in the table text \"%2\". Print one of the names it offers (%3) or "
                                  "words of it.")
                       .arg(trimmed, tableText.trimmed(), quotedList(proposals)));
}

Message psnNotChosen(const QString& unNumber, const QString& tableText)
{
    return warning(QStringLiteral("%1: no name to print was chosen from \"%2\". The line was not added.")
                       .arg(idNumberText(unNumber), tableText.trimmed()));
}

QString psnChoiceRequired(const QString& tableText, const QStringList& proposals)
{
    return QStringLiteral("The table text \"%1\" offers: %2; give the name to print with --psn TEXT.")
        .arg(tableText.trimmed(), quotedList(proposals));
}

PsnAnswer psnToPrint(const QString& tableText, const QString& given, const PsnColumn& column)
{
    PsnAnswer answer;
    const QString table = tableText.trimmed();
    const QString name = given.trimmed();
    // With no choice to make, a given name passes only when blank or equal to the table text
    // ignoring case, and the table text's own casing is what gets printed.
    if (!psnChoiceNeeded(table)) {
        if (!name.isEmpty() && name.compare(table, Qt::CaseInsensitive) != 0)
            answer.refusal = QStringLiteral("The table text \"%1\" offers no other name to print than itself.").arg(table);
        else
            answer.name = table;
        return answer;
    }
    if (name.isEmpty()) {
        answer.refusal = QStringLiteral("The table text \"%1\" offers %2; choose the name to print.")
                             .arg(table, quotedList(psnProposals(table)));
        return answer;
    }
    // Only the message text of psnRefusal's warning is kept in the answer.
    if (const std::optional<Message> refusal = psnRefusal(table, name, column))
        answer.refusal = refusal->text;
    else
        answer.name = name;
    return answer;
}

QString tableTextBeside(const QString& tableText, const QString& linePsn)
{
    const QString table = tableText.trimmed();
    if (table.isEmpty())
        return {};
    // The printed name is the PSN's first line; an appended description follows on the next.
    const QString printed = linePsn.section(QRegularExpression(QStringLiteral("\r\n|[\r\n]")), 0, 0).trimmed();
    // The comparison is case-sensitive, so a line printing the table text in other casing still
    // shows the table text beside it.
    return printed == table ? QString() : table;
}

QString EntryTableText(const data::Connection& reference, int dgRegID)
{
    QSqlQuery query = reference.exec(QStringLiteral("SELECT PSN FROM DGRegs WHERE ID = ?"), {dgRegID});
    // Gives an empty string when no DGRegs row has that ID.
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

bool technicalNameAsked(bool nos, const QString& name)
{
    // The name test is a case-insensitive substring search, so "N.O.S." and an "n.o.s" without a
    // final dot both count.
    return nos || name.contains(QLatin1String("n.o.s"), Qt::CaseInsensitive);
}

} // namespace vantrel::declaration

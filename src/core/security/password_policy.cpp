/*
 * Decides whether a new password may be set, and reads the installation's minimum length.
 * passwordPolicyViolation runs its checks in a fixed order and returns the first reason it finds:
 * blank, too short, the logon ID, the delivered administrator password, the program name, the
 * shipped common-password list, then a pattern. The word checks compare against the forms that
 * lookedUpForms builds from the lowered password, so a match survives added digits, symbols and
 * look-alike characters. The common-password list is read from a Qt resource on every check.
 */
#include "core/security/password_policy.h"

#include "core/base/errors.h"
#include "core/data/settings.h"
#include "core/security/logon.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace vantrel::security {

namespace {

const QString kCommonPasswordsResource = QStringLiteral(":/security/common_passwords.txt");
const QString kListComment = QStringLiteral("#!comment:");
// The program's own name: the first word many users reach for.
const QString kProgramName = QStringLiteral("vantrel");
// A stripped password shorter than this is not looked up again: too many
// short words are on the list.
constexpr int kShortestLookedUpCore = 4;

// Walks over a keyboard that users take for a password: rows, and columns
// from top to bottom.
const QStringList kKeyboardWalks = {
    QStringLiteral("`1234567890-="),
    QStringLiteral("qwertyuiop[]\\"),
    QStringLiteral("asdfghjkl;'"),
    QStringLiteral("zxcvbnm,./"),
    QStringLiteral("qwertyuiopasdfghjklzxcvbnm"),
    QStringLiteral("qazwsxedcrfvtgbyhnujmikolp"),
    QStringLiteral("1qaz2wsx3edc4rfv5tgb6yhn7ujm8ik,9ol.0p;/"),
};

// Trims the characters that are not letters from both ends and keeps the inner ones:
// "2024jsmith!!" gives "jsmith", and "12345" gives an empty string.
QString withoutOuterNonLetters(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && !text.at(first).isLetter())
        ++first;
    while (last > first && !text.at(last - 1).isLetter())
        --last;
    return text.mid(first, last - first);
}

// The password with the digits and symbols that stand for letters read as
// those letters ("p@ssw0rd" reads "password"); "1" reads "i" or "l".
QStringList lettersForLookalikes(const QString& text)
{
    QString letters = text;
    const std::pair<QChar, QChar> lookalikes[] = {
        {u'@', u'a'}, {u'4', u'a'}, {u'0', u'o'}, {u'3', u'e'}, {u'$', u's'},
        {u'5', u's'}, {u'7', u't'}, {u'!', u'i'}, {u'+', u't'}, {u'8', u'b'},
    };
    for (const auto& [from, to] : lookalikes)
        letters.replace(from, to);
    QString asI = letters;
    QString asL = letters;
    asI.replace(u'1', u'i');
    asL.replace(u'1', u'l');
    // Only "1" has two readings, so a second form is added only when the text holds one: "p4ss1"
    // gives "passi" and "passl".
    return asI == asL ? QStringList{asI} : QStringList{asI, asL};
}

// The forms of the password that are looked up: as typed (in lower case),
// without the digits and symbols around it, and that with look-alikes read
// as letters.
QStringList lookedUpForms(const QString& lower)
{
    QStringList forms{lower};
    const QString core = withoutOuterNonLetters(lower);
    // A short core is skipped. A core equal to the whole password is also skipped, because the
    // password is already the first form.
    if (core.size() >= kShortestLookedUpCore && core != lower)
        forms.append(core);
    // Look-alikes are read only inside the core: "P@ssw0rd2024" lowered gives the forms
    // "p@ssw0rd2024", "p@ssw0rd" and "password".
    if (core.size() >= kShortestLookedUpCore)
        for (const QString& letters : lettersForLookalikes(core))
            if (!forms.contains(letters))
                forms.append(letters);
    return forms;
}

bool matchesWord(const QStringList& forms, const QString& word)
{
    const QString lowerWord = word.trimmed().toLower();
    if (lowerWord.isEmpty())
        return false;
    if (forms.contains(lowerWord))
        return true;
    // The word with digits or symbols of its own ("JSMITH2"): its letters count.
    const QString core = withoutOuterNonLetters(lowerWord);
    // The word's own letters count when there are at least three of them: logon ID "JSMITH2" gives
    // "jsmith", which matches the password "jsmith!!" through that password's core.
    return core.size() >= kShortestLookedUpCore - 1 && forms.contains(core);
}

QSet<QString> readCommonPasswords()
{
    QFile file(kCommonPasswordsResource);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The list of common passwords (%1) cannot be read.").arg(kCommonPasswordsResource));
    QSet<QString> words;
    // Lines are split on '\n' only. Trimming removes a trailing '\r', and lowering makes lookups
    // ignore case, because every looked-up form is lower case too.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed().toLower();
        if (!word.isEmpty() && !word.startsWith(kListComment))
            words.insert(word);
    }
    return words;
}

// Every character the same step from the one before: "aaaa", "abcd",
// "4321"; digits go round ("7890").
bool isRunOfCharacters(const QList<uint>& characters)
{
    if (characters.size() < 3)
        return false;
    const auto step = [](uint from, uint to) -> int {
        // Between two digits, a step of 9 is read as -1 and a step of -9 as 1, so "90" continues
        // an ascending run and "09" a descending one.
        const bool digits = from >= '0' && from <= '9' && to >= '0' && to <= '9';
        int difference = int(to) - int(from);
        if (digits && difference == 9)
            difference = -1;
        else if (digits && difference == -9)
            difference = 1;
        return difference;
    };
    const int first = step(characters.at(0), characters.at(1));
    // Only steps of -1, 0 or 1 can make a run, and 0 covers repeated characters. In "4321" every
    // step is -1, while "1357" fails here with a step of 2.
    if (first < -1 || first > 1)
        return false;
    for (qsizetype i = 2; i < characters.size(); ++i)
        if (step(characters.at(i - 1), characters.at(i)) != first)
            return false;
    return true;
}

// One piece over and over ("abcabcabc", "passwordpassword").
bool isRepetition(const QList<uint>& characters)
{
    const qsizetype size = characters.size();
    // Tries each unit length that divides the size and is at most half of it, and checks that
    // every character equals the one a unit earlier: "abcabc" holds with unit 3. A single
    // character has no unit, so it is not a repetition.
    for (qsizetype unit = 1; unit <= size / 2; ++unit) {
        if (size % unit != 0)
            continue;
        bool repeats = true;
        for (qsizetype i = unit; i < size && repeats; ++i)
            repeats = characters.at(i) == characters.at(i - unit);
        if (repeats)
            return true;
    }
    return false;
}

bool isKeyboardWalk(const QString& lower)
{
    // Text shorter than four characters is never a walk. Longer text must appear inside one walk
    // string, either as typed or reversed: "ytrewq" reversed is "qwerty", a slice of the top
    // letter row.
    if (lower.size() < kShortestLookedUpCore)
        return false;
    QString reversed = lower;
    std::reverse(reversed.begin(), reversed.end());
    for (const QString& walk : kKeyboardWalks)
        if (walk.contains(lower) || walk.contains(reversed))
            return true;
    return false;
}

bool isPattern(const QString& lower)
{
    const QList<uint> characters = lower.toUcs4();
    QSet<uint> distinct(characters.begin(), characters.end());
    // Two or fewer distinct characters make a pattern by themselves, so "abababab" and "aaaaaaab"
    // are both caught here.
    if (distinct.size() <= 2 || isRunOfCharacters(characters) || isRepetition(characters) || isKeyboardWalk(lower))
        return true;
    // The same with a few digits or symbols around it ("abcdefgh2024").
    const QString core = withoutOuterNonLetters(lower);
    // The stripped core is tested only when it differs from the password and has at least four
    // characters: "abcdefgh2024" gives the run "abcdefgh".
    if (core.size() < kShortestLookedUpCore || core == lower)
        return false;
    const QList<uint> coreCharacters = core.toUcs4();
    return isRunOfCharacters(coreCharacters) || isRepetition(coreCharacters) || isKeyboardWalk(core);
}

} // namespace

int boundedMinimumPasswordLength(int stored)
{
    // A stored 4 becomes 8, and a stored 100 becomes 64.
    return std::clamp(stored, kLowestMinimumPasswordLength, kHighestMinimumPasswordLength);
}

void requireMinimumPasswordLengthText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // toInt fails on text such as "12.5" or "". The range is checked on the parsed value, and the
    // error repeats the text exactly as it was typed.
    if (!ok || value < kLowestMinimumPasswordLength || value > kHighestMinimumPasswordLength)
        throw RuleError(QStringLiteral("\"%1\" takes a whole number of characters from %2 to %3, not \"%4\".")
                            .arg(kMinimumPasswordLengthSetting)
                            .arg(kLowestMinimumPasswordLength)
                            .arg(kHighestMinimumPasswordLength)
                            .arg(text));
}

int minimumPasswordLength(data::Connection& customer)
{
    return boundedMinimumPasswordLength(
        data::Settings(customer).GetDomainInt(kMinimumPasswordLengthSetting, kDefaultMinimumPasswordLength));
}

bool isCommonPassword(const QString& password)
{
    // Reads the whole list on every call and looks up only the trimmed, lowered password, without
    // the other forms.
    return readCommonPasswords().contains(password.trimmed().toLower());
}

std::optional<QString> passwordPolicyViolation(const QString& password, const QString& logonID, int minimumLength)
{
    if (password.trimmed().isEmpty())
        return QStringLiteral("A password cannot be empty or blanks only.");
    // The blank check uses the trimmed text, but the length counts the password with its spaces,
    // in code points.
    const qsizetype length = password.toUcs4().size();
    if (length < minimumLength)
        return QStringLiteral("A password needs at least %1 characters; this one has %2.").arg(minimumLength).arg(length);

    const QString lower = password.toLower();
    const QStringList forms = lookedUpForms(lower);
    if (matchesWord(forms, logonID))
        return QStringLiteral("A password cannot be the logon ID, not even with digits or symbols added.");
    if (matchesWord(forms, kDefaultAdministratorPassword))
        return QStringLiteral("The password the program is delivered with cannot be used, not even with digits or "
                              "symbols added: everybody who has the program knows it.");
    if (matchesWord(forms, kProgramName))
        return QStringLiteral("A password cannot be the name of the program, not even with digits or symbols added.");
    const QSet<QString> common = readCommonPasswords();
    // Every form is looked up, so a common word hidden behind digits, symbols or look-alikes is
    // rejected, not only the password as typed.
    if (std::any_of(forms.begin(), forms.end(), [&common](const QString& form) { return common.contains(form); }))
        return QStringLiteral("This is one of the most common passwords, or one of them with digits or symbols "
                              "added; such passwords are tried first by anyone guessing. Choose another one.");
    // Patterns are tested on the lowered password, so runs in capitals count the same as runs in
    // lower case.
    if (isPattern(lower))
        return QStringLiteral("A password cannot be a run or a repetition of characters (such as \"aaaa\", "
                              "\"abcabc\", \"1234\" or \"qwerty\"); such passwords are tried first by anyone "
                              "guessing. Choose another one.");
    return std::nullopt;
}

void requireAcceptablePassword(data::Connection& customer, const QString& password, const QString& logonID)
{
    if (const std::optional<QString> violation =
            passwordPolicyViolation(password, logonID, minimumPasswordLength(customer)))
        throw RuleError(*violation);
}

QString passwordPolicyHint(int minimumLength)
{
    return QStringLiteral("A new password has at least %1 characters. A few words that belong together are easy to "
                          "remember; the logon ID, common passwords and runs such as \"1234\" are not taken.")
        .arg(minimumLength);
}

QString passwordPolicySummary(int minimumLength)
{
    return QStringLiteral("Passwords: at least %1 characters; not the logon ID, a common password or a run such as "
                          "\"1234\".")
        .arg(minimumLength);
}

} // namespace vantrel::security

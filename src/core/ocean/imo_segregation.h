#pragma once
// Segregation at sea: which goods lines of one ocean declaration must be
// kept apart on board. An ImoSegregationList holds one item per goods line
// and lists, for every pair that needs segregation, an issue under both
// lines ("UN1090, PG II and UN1791, PG III"). The result is advice only: it
// never blocks saving, signing or printing.
//
// How a window uses it:
//   - Create one ImoSegregationList per window with the reference connection
//     and the window's prompter; it reads the five reference tables once
//     (a failure is shown as "Failed to initialize the TIMO_SegregationList
//     class." and the list says so in its issues from then on).
//   - After a declaration's lines are opened and after every line post call
//     RebuildSegregation(list, declaration). It asks the corrosive question
//     for lines that were never asked, stores the answers (one transaction),
//     reloads the lines when it stored any, brings the list up to date and
//     returns the lines of the "Segregation Issues" lists (conflict texts,
//     an empty line after each line's conflicts). Show them; when
//     `issues` is not empty, make the labels red, bold and blinking.
//   - Before deleting selected lines, Delete(IndexOfSortOrder(...)) each of
//     them; after inserting an empty row in place, Clear() the list (the sort
//     orders moved); the next rebuild fills it again.
//   - The corrosive question is a Question message with the caption
//     kCorrosiveCaption whose buttons stand for kCorrosiveBaseButton (Yes)
//     and kCorrosiveAcidButton (No); a window shows these texts on them.
//
// The command line uses the same calls with a prompter that answers the
// corrosive question from its options.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
class RecordSet;
} // namespace vantrel::data

namespace vantrel::ocean {

class OceanDeclaration;

// --- The corrosive question --------------------------------------------------

// The corrosive codes stored in a line's CorrosiveType as text.
inline constexpr int kCorrosiveNone = 0;   // "N/A"
inline constexpr int kCorrosiveBase = 1;   // "BASE"
inline constexpr int kCorrosiveAcid = 2;   // "ACID" (also when the question is closed)
inline constexpr int kCorrosiveUda = 3;    // "UDA": only ever read from storage

// 1 "BASE", 2 "ACID", 3 "UDA", any other "N/A".
QString CorrosiveTypeText(int code);
// Exact comparison: "ACID" 2, "UDA" 3, "BASE" 1, any other text 0.
int CorrosiveTypeCode(const QString& text);

// The generic corrosive entries that may be a base or an acid.
inline const QString kCorrosiveUnNumbers = QStringLiteral(
    "UN1759,UN1760,UN1903,UN2801,UN2920,UN2921,UN2922,UN2923,UN2924,UN2925,UN2927,UN2928,UN3084,UN3085,UN3093,"
    "UN3094,UN3095,UN3096,UN3098,UN3126,UN3129,UN3131,UN3147,UN3180,UN3185,UN3188,UN3192,UN3244,UN3286,UN3289,"
    "UN3290,UN3301");
// The trimmed UN number occurs in kCorrosiveUnNumbers (a substring test, as
// the question has always been asked; an empty number never asks).
bool IsCorrosiveQuestionAsked(const QString& unNumber);

inline const QString kCorrosiveCaption = QStringLiteral("Corrosive DG Found!");
inline const QString kCorrosiveBaseButton = QStringLiteral("&Base");
inline const QString kCorrosiveAcidButton = QStringLiteral("&Acid");
// The command-line option that answers the question.
inline const QString kCorrosiveOption = QStringLiteral("corrosive");
// The question's size in the window.
inline constexpr int kCorrosiveDialogHeight = 200;
inline constexpr int kCorrosiveDialogWidth = 270;
// "Is UN1760, PG II,  <PSN>\r\na base (PH greater than 7)\r\nor an acid (PH less than 7)?"
QString CorrosiveQuestion(const QString& unNumber, const QString& packingGroup, const QString& psn);
// The remark the description prints for an acid of segregation group 1.
inline const QString kAcidSegText = QStringLiteral("IMDG Code segregation group 1 - Acids");

// 0 without a question when the UN number is not one of the corrosive
// entries; otherwise asks: 1 for Base (Yes), 2 for anything else.
int AskCorrosiveType(Prompter& prompter, const QString& unNumber, const QString& packingGroup, const QString& psn);

// --- The reference tables ----------------------------------------------------

inline const QString kSegregationInitFailure = QStringLiteral("Failed to initialize the TIMO_SegregationList class.");

// The five vessel segregation tables, read once.
struct SegregationTables {
    struct ClassPair {
        int id = 0;              // 0: the general table; else an entry's own (IMO_PackingGroup.ID)
        QString class1;          // trailing blanks removed
        QString class2;
        int segregationNo = 0;   // > 0: the pair needs segregation
    };
    struct ExplosivesPair {
        QString group1;
        QString group2;
        int segregationNo = 0;
        int note = 0;            // > 0: the numbered note of the cell decides (49 CFR 176.144(a))
    };
    struct GroupItem {
        int groupID = 0;
        QString unNumber;
        QString description;
    };
    std::vector<ClassPair> classPairs;
    std::vector<ExplosivesPair> explosivesPairs;
    std::map<int, QString> explosivesNotes;        // note number -> its text
    std::map<int, QString> groups;                 // ID -> GroupName; group 1 is the acids
    std::vector<GroupItem> groupItems;
    std::multimap<int, int> entryGroups;           // DGRegID -> group IDs, in the table's order

    // Reads all five; DatabaseError when one cannot be read.
    static SegregationTables Load(const data::Connection& reference);
};

// --- One goods line as the calculator sees it -------------------------------

// The values of a stored line that segregation reads.
struct SegregationLine {
    int sortOrder = 0;
    int dgRegID = 0;
    QString unNumber;
    QString packingGroup;
    QString psn;
    QString dgClass;
    QString subrisk;                         // "6.1, 8"
    std::optional<QString> corrosiveType;    // nullopt: never asked
    int ltdQtyType = 0;
    QString ltdQty;
    bool isLtdQty = false;
    QString explosivesSuffix;
    int imoSegregationID = 0;
    QString segregationClasses;              // as imported; empty with public data
    QString stowageCodes;                    // the vessel stowage codes (49 CFR 172.101 column 10B), "25, 40"
};

// The lines of the open declaration, in sort order.
std::vector<SegregationLine> SegregationLinesOf(const data::RecordSet& lines);

// The classes a line is checked under when its entry has no segregation
// classes of its own: its class and subsidiary risks as the general table
// names them ("1.1D" -> "1.1"), joined with ",". Empty when it has no class.
// A subsidiary class 1 ("5.2" with "1") is read as an explosive under every
// division of the general table's explosive rows.
QString DerivedSegregationClasses(const QString& dgClass, const QString& subrisk);
// The divisions of the general table's explosive rows (1.1-1.2-1.5,
// 1.3-1.6, 1.4), one of each.
inline const QStringList kExplosiveRows{QStringLiteral("1.1"), QStringLiteral("1.3"), QStringLiteral("1.4")};

class ImoSegregationList;
class ImoSegregationItem;
struct CorrosiveAnswer;
struct SegregationRebuild;

// What a check could not decide and the clerk must: a warning under a line
// (for a pair, under the earlier one).
struct SegregationAdvice {
    int sortOrder = 0;
    QString text;
};

struct SegregationConflict {
    QString text;                          // "UN1090, PG II and UN1791, PG III"
    const ImoSegregationItem* partner = nullptr;
};

class ImoSegregationItem {
public:
    // The item of a line; the corrosive code is the line's answer. Excluded
    // follows the line's limited-quantity kind and tick.
    ImoSegregationItem(const SegregationLine& line, int corrosiveCode);

    const QString& SortOrder() const { return m_sortOrder; }
    int DGRegID() const { return m_dgRegID; }
    const QString& UN_Number() const { return m_unNumber; }
    const QString& PackingGroup() const { return m_packingGroup; }
    int CorrosiveType() const { return m_corrosiveType; }
    int LtdQtyType() const { return m_ltdQtyType; }
    bool InAcidsGroup() const { return m_inAcidsGroup; }
    int IMO_SegregationID() const { return m_imoSegregationID; }
    // The stored classes (empty with public data).
    const QString& SegregationClasses() const { return m_segregationClasses; }
    // The classes the class check uses: the stored ones, or, when there are
    // none, those derived from the line's class and subsidiary risks.
    const QString& CheckedClasses() const { return m_checkedClasses; }
    bool ClassesDerived() const { return m_segregationClasses.isEmpty() && !m_checkedClasses.isEmpty(); }
    const QString& ExplosivesSuffix() const { return m_explosivesSuffix; }
    // The line's class as entered ("5.1", "1.1D"), its subsidiary classes
    // ("6.1, 8") and its proper shipping name (the first line of its PSN).
    const QString& DGClass() const { return m_dgClass; }
    const QString& Subrisk() const { return m_subrisk; }
    const QString& ShippingName() const { return m_shippingName; }
    // 49 CFR 176.83: a cyanide (by its name) and an acid (a corrosive named
    // an acid, or a generic corrosive the clerk answered Acid).
    bool IsCyanide() const { return m_cyanide; }
    // Class 1 among the subsidiary classes (an organic peroxide or
    // self-reactive substance of type B), which gives no compatibility group.
    bool HasExplosiveSubsidiary() const { return m_explosiveSubsidiary; }
    bool IsAcid() const { return m_namedAcid || m_corrosiveType == kCorrosiveAcid || m_corrosiveType == kCorrosiveUda; }
    // Both lines declare one entry: the same entry of the list, or the same
    // UN number under the same class. One material is never kept apart
    // from itself, however many lines declare it.
    bool SameEntryAs(const ImoSegregationItem& other) const;
    // The line takes part in no check: it ships as a limited quantity
    // (49 CFR 176.80(b) excepts those from segregation on a vessel), or its
    // entry's limited-quantity kind is 2.
    bool Excluded() const { return m_excluded; }
    // Shipped as a limited quantity (the line's tick).
    bool IsLtdQty() const { return m_isLtdQty; }
    // Sorted without regard to case, each text once.
    const std::vector<SegregationConflict>& Conflicts() const { return m_conflicts; }
    // "UN1090, PG II", or the UN number alone without a packing group.
    QString DisplayName() const;
    // The codes of the line's column 10B, each once ("25", "40").
    const QStringList& StowageCodes() const { return m_stowageCodes; }

    void SetUN_Number(const QString& unNumber);
    // An empty row (no entry) follows what was typed into it: its packing
    // group and the classes it is checked under. A line from the list keeps
    // its entry's data from the item's creation.
    void FollowTypedLine(const SegregationLine& line);
    // A kind outside 0..2 is ignored.
    void SetLtdQtyType(int kind);
    // Applies the line's limited-quantity tick; the owning list recalculates
    // when Excluded changes.
    void ApplyLtdQty(bool isLtdQty);

private:
    friend class ImoSegregationList;

    QString m_sortOrder;
    int m_dgRegID = 0;
    QString m_unNumber;
    QString m_packingGroup;
    QString m_dgClass;
    QString m_subrisk;
    QString m_shippingName;
    // Read once from the name and classes (a recalculation reads them for every pair).
    bool m_cyanide = false;
    bool m_namedAcid = false;
    bool m_explosiveSubsidiary = false;
    void readNameAndClasses();
    int m_corrosiveType = 0;
    int m_ltdQtyType = 0;
    bool m_isLtdQty = false;
    bool m_inAcidsGroup = false;
    int m_imoSegregationID = 0;
    QString m_segregationClasses;
    QString m_checkedClasses;
    QString m_explosivesSuffix;
    QStringList m_stowageCodes;
    bool m_excluded = false;
    std::vector<SegregationConflict> m_conflicts;
    ImoSegregationList* m_owner = nullptr;
};

class ImoSegregationList {
public:
    // Reads the tables from the reference; a failure is shown through the
    // prompter's error box and the list works on, reporting in its issues
    // that nothing could be checked.
    ImoSegregationList(const data::Connection& reference, Prompter& prompter);
    explicit ImoSegregationList(SegregationTables tables);
    ~ImoSegregationList();
    ImoSegregationList(const ImoSegregationList&) = delete;
    ImoSegregationList& operator=(const ImoSegregationList&) = delete;

    int Count() const { return int(m_items.size()); }
    // Appends the item, joins it to the list and recalculates.
    void AddItem(std::unique_ptr<ImoSegregationItem> item);
    // The position of the first item of that sort order, -1 when none.
    int IndexOfSortOrder(const QString& sortOrder) const;
    // The item, or nullptr outside the list.
    ImoSegregationItem* ItemAt(int position) const;
    // Frees the item at the position and recalculates (nothing outside the list).
    void Delete(int position);
    // Frees every item and recalculates.
    void Clear();
    void Recalculate();

    // The tables could not be read: no pair was checked.
    bool TablesMissing() const { return m_loadError.has_value(); }
    const std::optional<QString>& LoadError() const { return m_loadError; }

    // The declaration the items belong to (0 before the first rebuild);
    // RebuildSegregation clears the list when another one is opened.
    int DeclarationID() const { return m_declarationID; }
    void SetDeclarationID(int id) { m_declarationID = id; }

    // The lines of the "Segregation Issues" lists: for every item in list
    // order its conflicts in their sorted order, then an empty line after an
    // item with conflicts.
    QStringList IssueLines() const;
    // What the last recalculation could not decide, in list order: every
    // vessel stowage code of a line (none is evaluated here), the notes of
    // the explosives table that need the clerk.
    const std::vector<SegregationAdvice>& Advice() const { return m_advice; }

private:
    friend SegregationRebuild RebuildSegregation(ImoSegregationList&, const std::vector<SegregationLine>&, Prompter&,
                                                 const std::function<void(const std::vector<CorrosiveAnswer>&)>&);
    // The tables as numbers and bit sets to look pairs up in.
    void index();
    // Appends without recalculating (a rebuild recalculates once at the end).
    void append(std::unique_ptr<ImoSegregationItem> item);
    // The number of a text as it is looked up in the tables, -1 when no
    // table holds it.
    int codeOf(const QString& text) const;
    // What a recalculation reads of every item, worked out once per run, so
    // that every pair is decided on numbers and bits alone.
    struct Seen;
    void readItems();
    // Both lines declare one material (see SameEntryAs).
    bool sameMaterial(int a, int b) const;
    // Records the pair under both items; never a pair of one material.
    void recordConflict(int a, int b);
    void groupCheck(int position);
    void classCheck(int position);
    void explosivesCheck(int position);
    // A numbered note of the explosives table: decided where the lines tell
    // (a conflict), else a warning quoting the note.
    void explosivesNote(int a, int b, int note);
    // Cyanides never with acids.
    void cyanideAcidCheck(int position);
    // A line with the subsidiary class 1 and an explosive: no compatibility
    // group decides them; a warning says so.
    void explosiveSubsidiaryCheck(int position);
    // 176.80(b): a limited quantity of 1.4S is still never with explosives
    // of compatibility groups A and L.
    void limitedQuantityExplosivesCheck();
    // Each item's texts in the order of their partners' names, each once.
    void buildConflictTexts();

    SegregationTables m_tables;
    // Every text of the class and explosives tables, numbered, compared
    // without regard to case or trailing blanks.
    std::map<QString, int> m_codes;
    size_t m_codeCount = 0;
    size_t m_codeWords = 0;                            // 64-bit words of a set of codes
    // The class tables (ID -> position); per table and class, the set of
    // classes it needs segregation from.
    std::map<int, size_t> m_classTablePosition;
    std::vector<quint64> m_classRows;                  // (position, class 1) -> words of classes 2
    // The explosives table as a square over the codes: 0 no restriction,
    // -1 segregation, > 0 the number of the note that decides.
    std::vector<int> m_explosivesCells;
    // The groups that have members, as bits; per UN number, its groups.
    std::map<int, size_t> m_groupBit;                  // group ID -> bit
    size_t m_groupWords = 0;
    std::map<QString, std::vector<quint64>> m_memberOf;   // UN number -> words of its groups
    std::optional<QString> m_loadError;
    std::vector<std::unique_ptr<ImoSegregationItem>> m_items;
    std::vector<SegregationAdvice> m_advice;
    // Work of a recalculation, kept between runs so that a run allocates
    // little beyond its issue texts.
    std::vector<Seen> m_seen;
    std::vector<quint64> m_classBits;                  // per item: the codes of its classes
    std::vector<quint64> m_conflictBits;               // per item: the classes its table needs it apart from
    std::vector<quint64> m_groupBits;                  // per item: the groups its entry refers to
    std::vector<quint64> m_memberBits;                 // per item: the groups its UN number belongs to
    std::vector<std::vector<int>> m_partners;          // per item: its partners in the order found
    std::vector<int> m_order;                          // item positions, sorted by a key
    std::vector<int> m_firstOfRank;                    // per name rank: the partner found first, -1
    std::vector<int> m_ranks;                          // an item's partners' name ranks
    int m_declarationID = 0;
};

// --- Rebuilding from a declaration's lines -----------------------------------

// An answer to the corrosive question for a line.
struct CorrosiveAnswer {
    int sortOrder = 0;
    int code = 0;
};

// The remark a line's description prints for its corrosive answer: the acids
// group for a line answered Acid (and a stored "UDA"), nothing otherwise.
QString AcidSegTextOf(int corrosiveCode);

// Writes the answers (CorrosiveType and AcidSegText) on the lines of the
// declaration, in one transaction.
void StoreCorrosiveAnswers(data::Connection& customer, int declarationID, const std::vector<CorrosiveAnswer>& answers);

struct SegregationRebuild {
    QStringList issues;                 // the "Segregation Issues" lines; empty when none
    QStringList notes;                  // how the lines were checked (derived classes, tables missing)
    std::vector<CorrosiveAnswer> answers;   // the corrosive questions answered in this rebuild
    bool linesChanged = false;          // answers were stored
};

// Brings the list up to date with the lines: asks the corrosive question
// (through `prompter`) for every line whose CorrosiveType is null and whose
// item does not hold an answer yet, passes the answers to `store` when it is
// given (answers that are not stored are kept by the items), adds an item for
// every new line and updates the UN number, limited-quantity kind and tick
// of the others. Returns the issue lines.
SegregationRebuild RebuildSegregation(ImoSegregationList& list, const std::vector<SegregationLine>& lines,
                                      Prompter& prompter,
                                      const std::function<void(const std::vector<CorrosiveAnswer>&)>& store = {});

// The window's and the command line's call: the lines of the declaration
// open in `declaration` (nothing for none); the list is cleared first when it
// held another declaration's lines. Answers are stored when the user may
// change the declaration (not for a reader, nor on a locked signed
// declaration) and the lines reloaded, staying on the current line.
// `asker` answers the corrosive question in place of the declaration's prompter.
SegregationRebuild RebuildSegregation(ImoSegregationList& list, OceanDeclaration& declaration,
                                      Prompter* asker = nullptr);

} // namespace vantrel::ocean

#pragma once
// Which lines of a bill of lading may not ride together on one vehicle: the
// highway segregation table of 49 CFR 177.848(d) between the hazard classes
// of each pair of lines (subsidiary hazards too, where stricter), and for two
// explosives the compatibility table of 177.848(f). The tables come from the
// reference database.

#include "core/road/road_placards.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::road {

// The two tables as the reference database holds them.
class RoadSegregationTable {
public:
    // Reads the tables; RuleError when the reference data has none (imported
    // before the program knew them).
    static RoadSegregationTable read(const data::Connection& reference);

    // "X", "O", "*" or "" between two categories (keys such as "3", "2.3A", "8L").
    QString code(const QString& category1, const QString& category2) const;
    // The compatibility cell of two groups ("X", "X(4)", "4/5", "2", "").
    QString compatibility(QChar group1, QChar group2) const;
    QString ruleText(int ruleNo) const { return m_rules.value(ruleNo); }
    QString label(const QString& category) const { return m_labels.value(category, category); }
    bool hasNoteA(const QString& category) const { return m_noteA.contains(category); }

    // For tests and the window: a table built from cells directly.
    void setCode(const QString& category1, const QString& category2, const QString& code);
    void setCompatibility(QChar group1, QChar group2, const QString& code);

private:
    QHash<QString, QString> m_cells;    // "row|column"
    QHash<QString, QString> m_compat;   // "AB"
    QHash<int, QString> m_rules;
    QHash<QString, QString> m_labels;
    QStringList m_noteA;
};

enum class SegregationLevel {
    Note,       // a note of the tables the clerk must apply or check (a warning that quotes it)
    Separate,   // "O": only separated so that leaking contents cannot mix
    Forbidden   // "X": not on the same vehicle
};

struct SegregationIssue {
    SegregationLevel level = SegregationLevel::Forbidden;
    int firstLine = 0;    // sort orders
    int secondLine = 0;
    QString message;      // "line 1 (UN1090, 3) and line 2 (UN1017, 2.3): ..."
    // The lines whose state is not known and decides the pair: the issue holds
    // only if they are liquids; the clerk is asked.
    std::vector<int> stateUndecided;
};

// What the shipping name says: "solid" a solid, "liquid" or "solution" a
// liquid, neither (or both) Unknown.
PhysicalState PhysicalStateOfName(const QString& description);
// The line's state: its own, else what its name says.
PhysicalState PhysicalStateOf(const PlacardLine& line);
// The lines to ask whether they are a liquid or a solid, each once, in line order.
std::vector<int> LinesToAskForState(const std::vector<SegregationIssue>& issues);

// Asks whether a line is a liquid (Yes) or a solid (No): kLiquidState or
// kSolidState (road_columns.h); nullopt when the clerk cancels (the line
// stays read as a liquid). The command line answers with road set-line --state.
std::optional<int> AskPhysicalState(Prompter& prompter, int lineNo, const QString& description);

// The category keys of the table a hazard class stands for with this line
// ("8" of a solid gives none; "2.3" of hazard zone B gives "2.3B"; a
// subsidiary "1" without its division gives the strictest, "1.1-1.2").
QStringList SegregationCategoriesOf(const PlacardLine& line, const QString& hazardClass);

// Every pair of lines the tables keep apart, forbidden pairs first, each in
// line order, and cyanides with acids (177.848(c)). A numbered note of the
// compatibility table of explosives (177.848(g)) is decided where the lines
// say enough and otherwise listed as a note that quotes it; an explosive
// subsidiary hazard is read as an explosive. Lines of a limited
// quantity need no labels and are left out; two lines of one entry are never
// a pair.
std::vector<SegregationIssue> SegregationIssues(const RoadSegregationTable& table, const std::vector<PlacardLine>& lines);

QString SegregationIssueText(const SegregationIssue& issue);

} // namespace vantrel::road

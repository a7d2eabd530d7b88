#pragma once
// Objects that controls carry to tell the window something about themselves:
// a name and value (TagObject), the dataset behind a control (TagDataset),
// whether the Search command may start from it and under which caption
// (TagSearch), or a message to show (TagError).
//
// A control holds its tag through setTag(); the tag goes with the control, so
// a window that closes frees them all. Any QObject can carry one (a widget, an
// action), which keeps this free of widget headers.

#include "core/data/record_set.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

#include <memory>

class QObject;

namespace vantrel::data {

class TagObject {
public:
    TagObject() = default;
    explicit TagObject(int value);
    explicit TagObject(const QString& name);
    virtual ~TagObject();

    virtual void SetName(const QString& name);
    virtual QString GetName() const;
    // A current value greater than 0 that differs from n becomes the previous value.
    virtual void SetValue(int n);
    virtual int GetValue() const;
    // The previous value when it is greater than 0, else the value.
    virtual int GetEffectiveValue() const;

    int PreviousValue() const { return m_previousValue; }

private:
    QString m_name;
    int m_value = 0;
    int m_previousValue = 0;
};

class TagDataset : public TagObject {
public:
    // The dataset is not owned; the tag forgets it when it is destroyed.
    TagDataset(const QString& name, RecordSet* dataset);

    virtual RecordSet* GetDataset() const;

private:
    QPointer<RecordSet> m_dataset;
};

class TagSearch : public TagObject {
public:
    TagSearch(bool searchEnabled, const QString& caption);

    bool SearchEnabled = false;
    QString Caption;
};

class TagError : public TagObject {
public:
    explicit TagError(const QString& message);

    QString GetMessage() const { return m_message; }

private:
    QString m_message;
};

// Gives the control its tag (replacing one it had); nullptr removes it.
void setTag(QObject* control, std::shared_ptr<TagObject> tag);
// The control's tag, or nullptr.
TagObject* tagOf(const QObject* control);

// What the Search command of a window shows for the focused control.
struct SearchTarget {
    bool enabled = false;
    QString caption;
};

// Walks from the focused control (itself first) up through its parents to
// the first one whose tag is a TagSearch with SearchEnabled set; Search is
// enabled with that tag's caption. Without one (or without a focused
// control), Search is disabled.
SearchTarget FindSearchTarget(const QObject* focused);

} // namespace vantrel::data

Q_DECLARE_METATYPE(std::shared_ptr<vantrel::data::TagObject>)

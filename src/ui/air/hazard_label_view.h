#pragma once
// One tab of the hazard labels of an air goods line: the pictures of one or
// more labels side by side, each with its identifier beneath. A label whose
// picture is unknown (or cannot be drawn) shows its identifier alone.

#include <QWidget>

#include <optional>

namespace vantrel::air {
struct HazardLabelImage;
}

namespace vantrel::ui {

class HazardLabelView : public QWidget {
    Q_OBJECT

public:
    explicit HazardLabelView(QWidget* parent = nullptr);

    // Adds a label: its identifier and, when known, its picture (drawn at `size` pixels square).
    void addLabel(const QString& identifier, const std::optional<air::HazardLabelImage>& image, bool medium, int size);
    // How many labels show a picture.
    int picturesShown() const { return m_pictures; }

private:
    int m_pictures = 0;
};

} // namespace vantrel::ui

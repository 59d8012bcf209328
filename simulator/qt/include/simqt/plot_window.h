#pragma once
// The plot window «График»: for the experiment last run, its values over one input
// (chosen in the window's list) as the core computes and lays them out, the
// student's input marked. Copy puts the picture on the clipboard; it saves as PNG
// and as SVG (the core's own document).
#include <QImage>
#include <QString>
#include <QWidget>

#include "simcore/form.h"
#include "simcore/plot.h"

class QComboBox;
class QLabel;

namespace simqt {

// The picture painted with Qt's painter at its own size.
QImage PaintPlot(const simcore::PlotPicture& picture);

class PlotWindow : public QWidget {
public:
    static constexpr int kWidth = simcore::kPlotWidth, kHeight = simcore::kPlotHeight;

    PlotWindow(simcore::WindowModel& form, QWidget* parent);

    // The plot of the experiment last run, over the input chosen in the list (the
    // list made anew when the experiment changed); or a message that there is none.
    void Refresh();
    // The picture shown (null when there is none) and its layout.
    const QImage& Image() const { return image_; }
    const simcore::PlotPicture& Picture() const { return picture_; }
    QComboBox* Inputs() const { return inputs_; }

    void Copy();
    // Write the picture; false (and a message box unless told not to) on failure.
    bool SavePng(const QString& path, bool tellFailure = true);
    bool SaveSvg(const QString& path, bool tellFailure = true);

private:
    void Draw();
    void Show(const simcore::PlotSheet& sheet);
    void Save(bool svg);

    simcore::WindowModel& form_;
    QComboBox* inputs_;
    QLabel* view_;
    const simcore::NetworkType* type_ = nullptr;
    std::size_t experiment_ = 0;
    simcore::PlotPicture picture_;
    QImage image_;
};

}  // namespace simqt

// Qt's own dialogs speak the language of the system's locale.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "simqt/simulator.h"
#include "x_server.h"

namespace {

// Checks the button texts Qt's widgets show after simqt::LoadQtTranslations gets a Russian locale
// or the C locale. Each test loads the language first and builds its widgets afterwards, then
// reads their texts back.
class QtTranslations : public XTest {
protected:
    // GoogleTest calls this after a failed or skipped test too, so a Russian test that stops early
    // still ends with the C locale requested.
    void TearDown() override { simqt::LoadQtTranslations(QLocale::c()); }
};

TEST_F(QtTranslations, TheStandardButtonsAndTheFileDialogAreInRussian) {
    ASSERT_TRUE(simqt::LoadQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QString::fromUtf8("Сохранить"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    // Qt's own file dialog, as the picture's and the journal's «Сохранить…» show it.
    QFileDialog dialog(nullptr, "", QDir::tempPath());
    // Only Qt's own dialog has child widgets for findChildren to collect; a platform dialog would
    // leave the texts below without its labels.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
    dialog.close();
    // The separator keeps neighbouring texts from running together into a false match.
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains(QString::fromUtf8("Отмена"))) << all.toStdString();
    // One label or button left in English is enough to fail.
    EXPECT_FALSE(all.contains("Cancel")) << all.toStdString();
    EXPECT_FALSE(all.contains("Look in")) << all.toStdString();
}

TEST_F(QtTranslations, WithoutATranslationQtStaysInEnglish) {
    EXPECT_FALSE(simqt::LoadQtTranslations(QLocale::c()));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

}  // namespace

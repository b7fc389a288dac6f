#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <QStringList>

class QLabel;
class QPushButton;
class StringGrid;

// The products the fiscal revision never touched, listed and exported as a spreadsheet for the revision's people.
// A report window on the report root, with none of its parts: its grid is what it exports.
class TfrmRevFaltantes : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRevFaltantes(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRevFaltantes() override;

    QLabel *lblPasta = nullptr;
    QLabel *lblAguarde = nullptr;
    StringGrid *StringGrid1 = nullptr;
    QPushButton *btnAtualiza = nullptr;

    QStringList listaRegistros; // the export lines: the header, then every grid row
    QList<QStringList> celulas;  // the same lines' cells, as the template reads them
    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    // Where the spreadsheet is proposed: [Exporta] Pasta of the configuration, else the program's Exporta folder.
    static QString pastaExporta();

    void FormShow() override;
    void btnAtualizaClick();
    // False when the rows could not be read.
    bool leFaltantes();
    void exportaXLS();
    std::optional<QVariant> frxReport1GetValue(const QString &VarName) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Every message of the export under "Impressão de grade produtos".
    void avisa(const QString &texto) override;

private:
    void setupUi();
    void limpaGrade();
};

#pragma once

#include "catalog/ProdutoAberto.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/sys/Money.h"

class QLabel;

// Entries and exits of one product (MOV011): received and issued note items and sales days, with the totals
// of entries and exits, printed from "Rel_EntSai2.fr3". The product views open it naming the product
// (defineCodigo): its id and description go in lblCodigo and lblDescricao.
class TfrmRelEnt_Sai : public janelas::JanelaRelatorio<TFormBase>, public catalog::IMovimentoProduto
{
    Q_OBJECT
public:
    explicit TfrmRelEnt_Sai(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelEnt_Sai() override;

    QLabel *lblAguarde;

    QLabel *lblCodigo;
    QLabel *lblDescricao;

    Money pEntradas;
    Money pSaidas;
    // One text per report line: " | " and the seven cells joined by " | ".
    QStringList listaRegistros;

    // The lines as collected, each with its seven cells.
    QList<QStringList> linhas;

    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    void FormShow() override;
    void FormClose();
    void btnAtualizaClick();
    void exportaXLS();
    // The cell of the current record asked by the template as element1 .. element7.
    std::optional<QVariant> frxReport1GetValue(const QString &VarName);

    void defineCodigo(const QString &codigo, const QString &descricao) override;

protected:
    // Every message of the window under "Impressão de grade produtos".
    void avisa(const QString &texto) override;

private:
    void setupUi();
    QList<QString> m_chaves; // yymmdd of each line, for the order by date
};

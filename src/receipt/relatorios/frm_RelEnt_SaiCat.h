#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/sys/Money.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QToolButton;

// Entries and exits of every product of a category range (MOV012): one line per product with the quantities
// and values entered and left, staged in the local file "entsai.db" and printed from "Rel_EntSaiCat.fr3".
class TfrmRelEnt_SaiCat : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelEnt_SaiCat(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelEnt_SaiCat() override;

    QLabel *lblAguarde;

    QToolButton *BtnCons1;
    QToolButton *BtnCons2;
    QLineEdit *edt_Categoria1;
    QLineEdit *edt_DescCategoria1;
    QLineEdit *edt_Categoria2;
    QLineEdit *edt_DescCategoria2;
    int pCategoriaIndice = 1;

    // One line per product; empty optionals are the empty cells.
    struct Linha
    {
        QString data, id, descricao, categoria, descCategoria;
        std::optional<Money> qtdEnt, valEnt, qtdSai, valSai;
        Money vendaPadrao;
        std::optional<Money> custo;
        QStringList celulas() const; // the eleven cells of the work grid
    };
    QList<Linha> linhas;

    report::Report frxReport1;
    // the staged rows, read back from the local file
    report::TableDataset frxDBDataset1{QStringLiteral("frxDBDataset1"),
                                       {"id", "descprod", "categoria", "desccat", "totent", "qtdent", "totsai",
                                        "qtdsai", "venda", "custo"}};

    void FormShow() override;
    void FormClose();
    void btnAtualizaClick();
    void BtnCons1Click();
    void BtnCons2Click();
    void BuscaCategoria();
    void exportaXLS();

    // The staged row of a line: the cells 1 to 10, "." as ",", empty numbers as "0".
    static QStringList linhaLocal(const Linha &l);

protected:
    // Every message of the window under "Impressão de grade produtos".
    void avisa(const QString &texto) override;

private:
    void setupUi();
    QHash<qint64, int> m_indice; // product id -> line
};

#pragma once

#include "core/janelas/FormPadrao.h"
#include "registries/despesas/dados/PlanoContasSql.h"
#include "registries/janelas/Consulta.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

// What the expense (or revenue) picker hands back: the code as the mask shows it, its description and its four
// accounts.
struct ContaConsultada
{
    QString categoria;
    QString descricao;
    QString provDebito;
    QString provCredito;
    QString efetDebito;
    QString efetCredito;
};

// Expense-chart picker: the chart as a three-level tree; the node selected last (the first one until the user
// picks) is left in the result fields and handed back.
class TfrmConsDesp : public TFormBase, public consulta::Devolve<ContaConsultada>
{
    Q_OBJECT
public:
    // The chart a picker shows: window name and caption, the chart read, the error place.
    struct Plano
    {
        QString nome;
        QString titulo;
        despesas::PlanoContas contas;
        QString local;
    };

    explicit TfrmConsDesp(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsDesp() override;

    QLineEdit *edtCategoria;     // "99.99.99" with blanks as spaces: empty reads "  .  .  "
    QLineEdit *edtDescCategoria;
    QLineEdit *Edit1;            // provision debit account
    QLineEdit *Edit2;            // provision credit account
    QLineEdit *Edit3;            // settlement debit account
    QLineEdit *Edit4;            // settlement credit account
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QString pSelectText;

    void FormShow() override;
    void tvCategoriaChange();
    void tvCategoriaClick();
    void tvCategoriaDblClick();
    void FormClose();
    void Transfere();
    bool recarregaTreeView();

    // The code as the mask shows it (eight characters).
    QString categoria() const;
    QString descricao() const;
    QString provDebito() const;
    QString provCredito() const;
    QString efetDebito() const;
    QString efetCredito() const;
    void setCategoria(const QString &v);
    void setDescricao(const QString &v);
    void setProvDebito(const QString &v);
    void setProvCredito(const QString &v);
    void setEfetDebito(const QString &v);
    void setEfetCredito(const QString &v);
    std::optional<ContaConsultada> escolhida() const override;

protected:
    TfrmConsDesp(QWidget *parent, const janelas::MeiosJanela &m, const Plano &plano);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupUi();
    despesas::PlanoContasSql sql() const;
    Plano m_plano;
    bool m_carregando = false;
};

#pragma once

#include "core/FormPadrao.h"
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
// picks) is left in the result fields and handed back. The fields are also properties of the same names.
class TfrmConsDesp : public TFormBase, public consulta::Devolve<ContaConsultada>
{
    Q_OBJECT
    Q_PROPERTY(QString edtCategoria READ categoria WRITE setCategoria)
    Q_PROPERTY(QString edtDescCategoria READ descricao WRITE setDescricao)
    Q_PROPERTY(QString Edit1 READ provDebito WRITE setProvDebito)
    Q_PROPERTY(QString Edit2 READ provCredito WRITE setProvCredito)
    Q_PROPERTY(QString Edit3 READ efetDebito WRITE setEfetDebito)
    Q_PROPERTY(QString Edit4 READ efetCredito WRITE setEfetCredito)
    Q_PROPERTY(QString pSelectText MEMBER pSelectText)
public:
    // The chart a picker shows: window name and caption, the tree's and one category's statements, the error place.
    struct Plano
    {
        QString nome;
        QString titulo;
        QString sqlArvore;
        QString sqlContas;
        QString local;
    };

    explicit TfrmConsDesp(QWidget *parent = nullptr);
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

    void FormShow();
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
    TfrmConsDesp(QWidget *parent, const Plano &plano);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupUi();
    Plano m_plano;
    bool m_carregando = false;
};

extern TfrmConsDesp *frmConsDesp;

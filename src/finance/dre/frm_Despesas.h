#pragma once

#include "core/janelas/Crud_Padrao.h"

#include <optional>

namespace finance::dre
{
class PlanoSql;
struct Categoria;
} // namespace finance::dre
class QLabel;
class QLineEdit;
class QTreeWidget;

// The expense chart: three-level codes AA.BB.CC with a description and four accounts, shown as a tree. The revenue
// chart is the same window given its own table and texts (receitas()), registered under its own name.
class TfrmDespesas : public TCrudPadrao
{
    Q_OBJECT
public:
    // What tells the two charts apart.
    struct Plano
    {
        QString registrado;      // the name the menu opens it by: "TfrmDespesas", "TfrmReceitas"
        QString nome;            // window name
        QString titulo;          // caption
        QString tabela;          // table as the change log names it
        QString colId, colDesc;  // key and description columns
        int tamanhoConta;        // characters of an account field
        QString rotuloLog;       // before the code in the change-log texts ("Despesa")
        QString tituloValidacao; // "Validação Despesas"
        QString informe;         // incomplete code or description
        QString semSuperior;     // parent level missing
        QString jaExiste;
        QString naoExiste;
        QString tituloAlterado;  // "Acesso Despesa"
        QString tituloSelecione; // "Exclusão de Despesa"
        QString tituloExclusao;  // "Exclusão Despesa"
        QString tituloSubitens;  // "Exclusão de Despesas"
        QString falhaUpdate;     // message and title of a failed update
        QString tituloFalhaUpdate;
        QString local;           // error-log tag: "frm_Despesas, Despesas"
        bool checaPerfil = true; // the expense chart checks its own name on show; the revenue chart does not
    };

    TfrmDespesas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m, const Plano &plano);
    ~TfrmDespesas() override;

    static const Plano &despesas();
    static const Plano &receitas();

    QLineEdit *edtCategoria; // "99.99.99" with blanks as spaces: empty reads "  .  .  "
    QLineEdit *edtDescCategoria;
    QLineEdit *Edit1; // provision debit account
    QLineEdit *Edit2; // provision credit account
    QLineEdit *Edit3; // settlement debit account
    QLineEdit *Edit4; // settlement credit account
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QString pSelectText;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void tvCategoriaChange();
    void tvCategoriaClick();
    void Transfere() override;
    bool recarregaTreeView();
    bool ValidaTree(const QString &codigo) const;
    bool BuscaTree(const QString &prefixo) const;
    void Habilita() override;
    void Desabilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void repousa(bool limpa, bool recarrega);
    void salvaInclusao();
    void salvaAlteracao();
    // Whether the code is in the table; false when the read failed (the failure already said).
    bool existe(const QString &codigo, bool &achou);
    // The code's registry row, read on the shared connection; false when the read failed.
    bool leRegistro(const QString &codigo, std::optional<finance::dre::Categoria> &lida);
    finance::dre::PlanoSql planoSql() const;
    finance::dre::Categoria categoriaDigitada() const; // description and the four accounts as typed
    QString local(const char *operacao) const;
    Plano m_plano;
    AntesAlteracao m_antes; // the record as its alteration found it, until the alteration ends
    bool m_carregando = false;
    const janelas::Com<janelas::Alteracoes> m_faces; // the change log
};

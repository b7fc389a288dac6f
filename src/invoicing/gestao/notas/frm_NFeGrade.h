#pragma once

#include "core/frm_InfPesquisa.h"
#include "core/janelas/FormPadrao.h"
#include "invoicing/gestao/dados/NotasGradeSql.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nfe::gestao
{
class ModeloNotas;
}

// "Grade de Notas Fiscais": the latest typed notes of every store, received and issued, with column conditions,
// sorting of the fetched rows, the mirror print and the way to the stored note's view.
class TfrmNFeGrade : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmNFeGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmNFeGrade() override;

    QTableView *JvDBGrid1;
    QLineEdit *edt_Consulta;
    QLineEdit *edt_CnpjEmit;
    QLineEdit *edt_RazaoSocial;
    QLineEdit *edt_Endereco;
    QLineEdit *edt_Regime;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_NatOp;
    QLineEdit *edt_EntSai;
    QLineEdit *edt_TipoNota;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Modelo;
    QLineEdit *edt_Loja;
    QLineEdit *edt_Total;
    QLineEdit *edt_Chave;
    QLabel *lbl_Nota;
    QLabel *lbl_Serie;
    QLabel *lbl_Modelo;
    QLabel *lbl_Total;
    QPushButton *btn_Consulta;
    QPushButton *btn_Limpa;
    QPushButton *btn_Imprime;
    QPushButton *btn_Visualizar;

    QList<CondicaoPesquisa> pMatriz_SQL;
    QString campo; // the field last sorted ascending

    void FormShow() override;
    void JogaDados();
    void TitleClick(int coluna);
    void TitleDblClick(int coluna);
    void btn_ConsultaClick();
    void btn_LimpaClick();
    void btn_ImprimeClick();
    void btn_VisualizarClick();

    int linhas() const;
    QString valor(int linha, const QString &campoLista) const;

    // "Entrada Emissão Própria" and the rest for the note's type code, compared with its case.
    static QString tipoNota(const QString &codigo);
    // Whether a note of this type-of-note text was issued by a third party (a received note).
    static bool terceiros(const QString &tipoNota);
    // The issuer's tax regime: a received note's CRT code by the partners' regime list, the store's own regime on
    // a note it issued (a blank counting as 3). False in *ok when the code is not a number.
    static QString regime(const QString &crt, bool terceiros, bool *ok = nullptr);

    // Only the search table's columns and the six operators; every argument bound.
    static gestao::FiltroNotas filtro(const QList<CondicaoPesquisa> &condicoes);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chosen note's key: the issuer in 14 characters, the number and the series.
    QString chaveDaNota() const;
    void carrega(const gestao::FiltroNotas &f);
    void resumo();
    nfe::gestao::ModeloNotas *m_modelo;
    // the chosen note's mirror prints; its view, which opens windows by name, is handed everything
    const janelas::MeiosTodosRelatorio m_faces;
};

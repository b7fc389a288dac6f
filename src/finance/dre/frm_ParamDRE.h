#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class TRadioGroup;

// Income statement layouts: creates, alters, clones and deletes them. Titles and subtitles are edited in the
// title grid, the detail lines of the selected one in the detail grid; every detail line of the layout is kept
// in StringGridB. Nothing reaches the database before Gravar.
class TfrmParamDRE : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmParamDRE(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmParamDRE() override;

    QComboBox *cmbDRE;
    QLineEdit *edtNomeDRE;
    ::StringGrid *StringGrid;  // titles: code, text, type
    ::StringGrid *StringGrid1; // details of the selected title: owner, owner text, op, operand, operand text, kind
    ::StringGrid *StringGridA; // working copy of the title grid
    ::StringGrid *StringGridB; // every detail line of the layout
    ::StringGrid *StringGridP; // packing: key, text 1, text 2, op, kind
    QPushButton *btnNovo, *btnEditar, *btnDeletar, *btnSalvar, *btnDesfaz, *BtcClonar;
    TRadioGroup *Rd_Insere;
    TRadioGroup *Rd_InsFilho;

    janelas::Estado pOperacao = janelas::Estado::Nenhum;
    int pId_DRE = 0;
    QString pTripa;
    int pPublilcLinha = 0;
    QString pCodigo;
    QString pTipoInsert;

    void FormShow() override;
    void FormClose();
    void btnNovoClick();
    void btnEditarClick();
    void BtcClonarClick();
    void btnDeletarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void edtNomeDREKeyPress(QObject *Sender, QChar &Key);
    void Botoes(janelas::Estado estado);
    void CarregaCmbDRE();
    void LimpaGrades();
    static int ContaGrade(const ::StringGrid &grade);

    // Line editing.
    void StringGridSelectCell(int ACol, int ARow);
    void StringGridMouseDown(); // right button: the title options
    void StringGridDblClick();  // the detail options
    void StringGrid1DblClick();
    void Rd_InsereClick();
    void Rd_InsFilhoClick();
    void FiltraGrade();
    void Esconde();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conecta();
    bool carregaDre();
    bool carregaEscolhida(); // the layout chosen in the list, with its name and number
    int selecionada() const; // the chosen layout's number, 0 when none
    bool chamaFuncao(bool grava);
    bool podeChamarOpcoes();
    void excluiLinha(int r);
    void insereTitulo(bool titulo);
    QString EntreLinhas(int r, bool titulo);
    void anexa(int r, bool titulo);
    void InsereEntreLinhas(int r, bool titulo);
    QString perguntaTexto(const QString &codigo, const QString &tipo);
    void TrocaGrade(const QHash<QString, QString> &mapa);
    static int BuscaVago(::StringGrid &grade);
    QString BuscaTipo(const QString &dono) const;
    bool BuscaRepetido(const QString &chave) const;
    void acrescentaDetalhe(const QStringList &linha);
};

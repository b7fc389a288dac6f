/*
 * Declares the screen that edits the links between bank codes and house codes. It splits the work
 * with a CadastroHistoricos member: new, save, grid click and the enabling of fields are forwarded
 * there, while editing, deleting, undoing, validation and the database writes stay in the form.
 * The helper calls back into the form for the latter steps.
 */
#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "finance/bancos/CadastroHistoricos.h"

class QLabel;
class QLineEdit;
class StringGrid;

// Links of a bank's own history codes and texts to our codes, with the direction; the reconciliation relies on
// the bank's text being the memo of its statement lines.
class TfrmBcoLinkLanctos : public TCrudPadrao
{
    Q_OBJECT
public:
    TfrmBcoLinkLanctos(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmBcoLinkLanctos() override;

    // Holds callbacks that point back to this form, so it must not outlive it; as a direct member
    // it is destroyed with the form.
    extrato::CadastroHistoricos historicos;
    ::StringGrid *StringGrid = nullptr;
    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtIdLanBco;
    QLineEdit *edtDescLanBco;
    QLineEdit *edtIdLan;
    QLineEdit *edtDescLan;
    QLineEdit *edtTipo;
    QLineEdit *edtDescTipo;
    QLabel *lblDica;
    QLabel *lblAtencao;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override { historicos.btnNovoClick(); }
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override { historicos.btnSalvarClick(); }
    void btnDesfazClick() override;
    void StringGridClick() { historicos.StringGridClick(); }
    void Habilita() override { historicos.Habilita(); }
    void Desabilita() override { historicos.Desabilita(); }
    void edtBancoEnter();
    void edtBancoF2();
    void edtIdLanBcoEnter();
    void edtIdLanEnter();
    void edtTipoEnter();
    bool Validacoes();
    // Returns OK or a refusal text, not a flag.
    QString Gravar(janelas::Estado operacao);
    bool Carrega();
    void Transfere() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    bool escolhido();

    const janelas::Com<janelas::Alteracoes> m_faces;
};

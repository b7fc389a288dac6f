#pragma once

#include "core/Meios.h"
#include "core/janelas/Crud_PadraoGrid.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class TRadioGroup;

// Registry of suppliers and customers (table fornecclientes): the partners changed last, one partner in the
// fields, insert, logged update and logged deletion, and the entry aids that fill the fields. Its units: the
// layout (frm_FornecCli.cpp), the list and the partner shown (frm_FornecCliLista.cpp), the operations with their checks
// (frm_FornecCliGravacao.cpp) and the entry aids (frm_FornecCliAuxilios.cpp).
class TfrmFornecCli : public TCrudPadraoGrid
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TfrmFornecCli(QWidget *parent, const janelas::Meios &m);
    ~TfrmFornecCli() override;

    QComboBox *cmbCnpjCpf;
    QLineEdit *edtCnpjCpf;
    QLineEdit *edtInscricao;
    QLineEdit *edtRazaoSocial;
    QLineEdit *edtFantasia;
    QLineEdit *edtContato;
    QComboBox *ComboBox1; // ICMS contributor type
    QLineEdit *edtEmail;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QComboBox *cmbUF;
    QLineEdit *edtEstado;
    QLineEdit *edtNomeEstado;
    QLineEdit *edtCep;
    QLineEdit *edtCodigoUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtTelefones;
    QLineEdit *edtObservacoes;
    QLineEdit *edtPrazo1;
    QLineEdit *edtPrazo2;
    QLineEdit *edtPrazo3;
    QLineEdit *edtPrazo4;
    QLineEdit *edtPrazo5;
    QLineEdit *edtCredEfet;
    QLineEdit *edtDebEfet;
    QLineEdit *edtCredAqui;
    QLineEdit *edtDebAqui;
    QLineEdit *edtDespesa;
    QLineEdit *edtNomeDespesa;
    QComboBox *cmb_Regime;
    QLineEdit *edtDDD;
    QLineEdit *edtCelular;
    TRadioGroup *Rd_CliFunc;
    QLineEdit *edtLimite;
    QLineEdit *edtConsumido;
    QLineEdit *edtSaldo;
    QLineEdit *edtConv1;
    QLineEdit *edtConv2;
    QLineEdit *edtConv3;
    QLineEdit *edtNomeConv1;
    QLineEdit *edtNomeConv2;
    QLineEdit *edtNomeConv3;
    QComboBox *cbbTipCli;
    QToolButton *btnConsulta;
    QToolButton *btnBuscaCNPJ;
    QToolButton *btnBuscCEP;
    QToolButton *btnMunicipios;
    QToolButton *btnDespesas;
    QToolButton *btnConvenio;
    QToolButton *btnVales;
    QToolButton *btnBuscaAvancada;  // kept hidden: nothing shows it
    int nConvenio = 0;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnConsultaClick();
    void StringGridClick();

    bool validacoes() override;
    void limpaCampos();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    void inicializaGrid();
    // One select of the 41 columns with its bound values, from the advanced record search: an empty answer is said.
    void preencheTabelaNoGrid(const QString &sql, const fornecedores::Binds &binds = {});

    // Entry aids.
    void mascaracnpjcpf();
    void edtCnpjCpfKeyPress();
    void edtInscricaoKeyPress();
    void cmbUFChange();
    void btnMunicipiosClick();
    void edtConvKeyPress(int convenio); // Enter in edtConv1, edtConv2, edtConv3
    void edtConvKeyUp(int convenio);    // F2 in them
    void btnConvenioClick();
    void btnDespesasClick();
    void btnValesClick();
    void btnBuscaAvancadaClick();
    void btnBuscaCNPJClick();
    void btnBuscCEPClick();
    // "Cpf": the number (either key form) is registered ("ERR."); "Conv": the agreement of the id in `chave`
    // goes into agreement field nConvenio. "EOF" when nothing matches.
    // Whether the number is registered already; nullopt when the look-up could not run (said in a plain box).
    std::optional<bool> numeroJaCadastrado(const QString &chave);
    // The agreement typed in field nConvenio: its name shown, or "Convênio Não Cadastrado" and the fields cleared.
    void buscaConvenio(const QString &chave);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QDialog> m_buscaAvancada;
    void setupUi();
    void criaCampos();
    void criaBotoes();
    void dispoeCampos();
    void conectaSinais();
    void emRepouso();
    void fimGravacao();
    // The partners changed last; an empty list (a new database) is no failed search and says nothing.
    void listaUltimos(int quantos);
    void preencheGrade(const std::function<QList<QStringList>(fornecedores::FornecCliSql &)> &le, bool avisaVazio);
    // The IBGE state code follows the state; a municipality code of the state left behind is cleared.
    void ajustaCodigoUF();
    // What the NF-e needs of a recipient's address; empty when nothing is missing.
    QString faltaParaNFe() const;
    void mostraRegistro(const QStringList &linha, bool ajustaTipoCliente);
    fornecedores::Binds valores(bool inclusao) const;
    QString digitos() const;
    QList<QWidget *> camposEntrada() const;
    QLineEdit *campoConvenio(int convenio) const;
    QLineEdit *nomeConvenio(int convenio) const;
    // A window of another area, by its class name; nullptr (and the message) while it is not registered.
    QDialog *janelaPorNome(const QString &classe);
    bool emRepousoAgora() const;
    bool m_preenchendo = false;
    // the partner as its alteration started, for the change log of its save
    AntesAlteracao m_antes;
};

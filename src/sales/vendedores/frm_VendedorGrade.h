#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/vendedores/dados/VendedoresSql.h"

#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TRadioGroup;

// Salesmen, helpers and checkers of the route sales (table vendedor), with a salesman's routes and helpers.
class TfrmVendedorGrade : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmVendedorGrade(QWidget *parent, const janelas::Meios &m);
    ~TfrmVendedorGrade() override;

    TRadioGroup *rgTipo;
    QLineEdit *edtCpfCnpj;
    TRadioGroup *rgClasse;
    QLineEdit *edtRazaoSocial;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtCep;
    QToolButton *btnBuscCEP;
    QLineEdit *edtEstado;
    QLineEdit *edtNomeEstado;
    QLineEdit *edtCodigoUF;
    QLineEdit *edtCodMun;
    QToolButton *btnMunicipios;
    QLineEdit *edtDDD;
    QLineEdit *edtCelular;
    QLineEdit *edtTelefones;
    QLineEdit *edtNascimento;
    QComboBox *CbRotas;
    QToolButton *btnRotas;
    QComboBox *CbAjudantes;
    QToolButton *btnAjudantes;

    // Every link, and the pending links of the person being typed or altered.
    QList<vendedores::RegRota> Reg_Rotas;
    QList<vendedores::RegAjudante> Reg_Ajudantes;
    QList<vendedores::RegRota> Reg_RotasNova;
    QList<vendedores::RegAjudante> Reg_AjudNovos;

    void Transfere() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    bool validacoes() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    // Enter in the key field: normalised, validated, masked and checked against the register.
    bool edtCpfCnpjKeyPress();
    void edtNascimentoKeyPress();
    void btnBuscCEPClick();
    void btnMunicipiosClick();
    void MudaCbRotas();
    void MudaCbAjudantes();
    void btnRotasClick();
    void btnAjudantesClick();

    // The key of the field without punctuation.
    QString chave() const;

private:
    void setupUi();
    vendedores::VendedoresSql &sql();
    bool leLinks();
    vendedores::Pessoa pessoa() const;
    void fimGravacao(const QString &chaveGravada);
    bool ehVendedor() const;
    bool podeVincular(const QString &recusa);
    std::unique_ptr<vendedores::VendedoresSql> m_dados;
    const janelas::Meios m_faces;
};

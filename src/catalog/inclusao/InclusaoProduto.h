#pragma once

#include "core/janelas/FormPadrao.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace inclusao
{
class CamposFiscais;
struct Similar;
} // namespace inclusao

// What the full and the reduced product inclusion have alike: the identification, description, classification and
// retail fiscal controls (each window builds and lays them out), the description's state, the family look-ups and
// the similar product's reading.
class TInclusaoProduto : public TFormBase
{
    Q_OBJECT
public:
    ~TInclusaoProduto() override;

    QComboBox *Cb_IdentProd = nullptr, *Cb_Marca = nullptr, *Cb_IdentUnidade = nullptr, *cb_Unidade = nullptr,
              *Cb_IntFra = nullptr, *Cb_TipoProduto = nullptr, *cmb_Origem = nullptr, *cmb_PerfilFiscal = nullptr,
              *cmb_CstPisCof = nullptr, *Cmb_CstIpi = nullptr, *Cb_ModBc = nullptr, *Rd_OrigemProduto = nullptr,
              *cmb_ClassMerc = nullptr;
    QLineEdit *edt_QtdUnidade = nullptr, *edt_DescComplementar = nullptr, *edt_DescProd = nullptr,
              *edt_Gondola = nullptr, *edt_Categoria = nullptr, *edt_DescCategoria = nullptr, *edt_CnpjFab = nullptr,
              *edt_RazaoFab = nullptr, *edt_Fator = nullptr, *edt_Validade = nullptr, *edt_Markup = nullptr,
              *edt_NCM = nullptr, *edt_Desc_NCM = nullptr, *edt_Cest = nullptr, *edt_IdPerfil = nullptr,
              *edt_CstVarejo = nullptr, *edt_ICMS = nullptr, *edt_RedBc = nullptr, *edt_Fecp = nullptr,
              *edt_Cfop = nullptr, *edt_DescCFOP = nullptr, *edt_Beneficio = nullptr, *edt_DescBenef = nullptr,
              *edt_NatRec = nullptr;
    QCheckBox *Ck_Credito = nullptr;
    QLabel *lbl_NaQtde = nullptr;
    QPushButton *btn_GeraDescricao = nullptr, *btnSimilaridades = nullptr, *btnConsultaNCM = nullptr,
                *btnBenef = nullptr, *btnConsultaRec = nullptr, *btc_Imagem = nullptr;

    // state
    bool public_GerouDescricao = false;
    QString pcId_IdentProd, pcId_IdentMarca, pcId_IdentUnidade, familiaProd;
    qint64 codigoProduto = 0;
    int Public_Ind = -1;
    // The classification and fiscal code fields' checks and look-ups.
    inclusao::CamposFiscais *fiscais = nullptr;

    void Cb_IdentProdChange(QComboBox *lista);
    void IdentKeyEnter(QComboBox *lista);
    bool BuscaFamilia(const QString &valor, const QString &lTipo);
    void btnSimilaridadesClick();
    void carregaSimilaridades(const QString &familia, qint64 codigo);
    // The answer of sel_Produtos_006 into the window; the family's offer (after a generation) asks first.
    virtual void aplicaSimilar(const inclusao::Similar &s, bool oferta) = 0;
    static int FindInList(const QStringList &list, const QString &texto);

protected:
    explicit TInclusaoProduto(QWidget *parent, const janelas::Meios &m);
    // the window's means, handed on to the look-ups and editors it opens
    const janelas::Meios m_faces;
    // The identification lists, the quantity, the complement, the description and the gondola text, with the two
    // buttons between them, in this order on `dono`.
    void criaIdentificacao(QWidget *dono);
    // The choice in each identification list is kept as it is made.
    void ligaIdentificacao();
    // A product was chosen in the look-up of "Busca similaridades", before it is read.
    virtual void similarEscolhido() {}
    // The answers of a save: the call failed (each message with its title, none when empty), or the product was
    // included.
    void avisaFalhaGravacao(const QString &erro, const QString &tituloErro, const QString &tituloNovamente);
    void avisaIncluido();
};

/*
 * Builds the import window for delimited count files and supplies the steps its base class leaves
 * open. carregaLayouts fills the combo and m_layouts together, cmbLayOutClick copies the picked
 * layout into the on-screen fields, and le parses with whatever those fields then hold. gravaLote
 * passes each batch on to the database object it is given.
 */
#include "stock/inventario/frm_ImpInvDel.h"

#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

using namespace inventario;

TfrmImpInvDel::TfrmImpInvDel(QWidget *parent, const janelas::MeiosJanela &m)
    : TImportaColetor(true, parent, m), CamposLayoutDelimitado(this)
{
    setObjectName(QStringLiteral("frmImpInvDel"));
    setWindowTitle(QStringLiteral("Importa de Arquivo Delimitado"));
    poeCampo(QStringLiteral("Loja"), cmb_Loja, 0, 0, 2);
    poeCampo(QStringLiteral("LayOut"), cmbLayOut, 0, 2, 2);
    poeCampo(QStringLiteral("Grava ou Soma"), cmbTipo, 0, 4);
    int coluna = 0;
    for (const auto &[rotulo, w] : camposLayout())
        poeCampo(rotulo, w, 1, coluna++);

    StringGrid1->setColCount(4);
    TFuncGerais::DesenhaGrid(*StringGrid1);
    janelas::montaTitulos(StringGrid1, {{" Cód.Barras", 110}, {" Qtde", 90}, {" Código", 80}, {" Descrição", 290}});
    // Runs last, when the fields and the grid columns already exist.
    FormCreate();
}

TfrmImpInvDel::~TfrmImpInvDel() = default;

void TfrmImpInvDel::carregaLayouts()
{
    cmbLayOut->clear();
    m_layouts.clear();
    if (!passo([&] { m_layouts = InventarioSql(meios().banco.conexao()).layoutsDelimitados(); }))
        return;
    // Items are added in list order, so a combo index is also the index into m_layouts.
    for (const LayoutDelReg &r : m_layouts)
        cmbLayOut->addItem(r.nome);
    meios().banco.Desconecta();
}

void TfrmImpInvDel::cmbLayOutClick()
{
    // With nothing selected the index is -1 and becomes 0, so the first layout is shown; the next
    // test covers an empty list.
    const int i = qMax(0, cmbLayOut->currentIndex());
    if (i >= m_layouts.size())
        return;
    mostraLayout(m_layouts[i].l);
}

bool TfrmImpInvDel::escolhasFeitas()
{
    if (cmbTipo->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha se Grava novos Valores ou Soma à Contagem"), QStringLiteral("Tipo de Contagem"));
        cmbTipo->setFocus();
        return false;
    }
    if (cmbLayOut->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha o Formato de LayOut"), QStringLiteral("LayOut"));
        return false;
    }
    return true;
}

std::optional<LeituraColetor> TfrmImpInvDel::le(const QStringList &linhasArquivo)
{
    return leDelimitado(linhasArquivo, layoutDosCampos());
}

void TfrmImpInvDel::gravaLote(InventarioSql &dados, const QString &tripa)
{
    dados.gravaContagem(pTemp, tripa);
}

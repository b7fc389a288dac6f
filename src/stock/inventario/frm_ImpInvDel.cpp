#include "stock/inventario/frm_ImpInvDel.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

using namespace inventario;

TfrmImpInvDel *frmImpInvDel = nullptr;

TfrmImpInvDel::TfrmImpInvDel(QWidget *parent) : TImportaColetor(true, parent)
{
    setObjectName(QStringLiteral("frmImpInvDel"));
    setWindowTitle(QStringLiteral("Importa de Arquivo Delimitado"));
    edtPosEan = new QLineEdit(this);
    edtPosEan->setObjectName(QStringLiteral("edtPosEan"));
    edtPosQtd = new QLineEdit(this);
    edtPosQtd->setObjectName(QStringLiteral("edtPosQtd"));
    for (QLineEdit *e : {edtPosEan, edtPosQtd})
    {
        setMaxLength(e, 3);
        setNumbersOnly(e);
        e->setMaximumWidth(60);
    }
    cmbDelimitador = new QComboBox(this);
    cmbDelimitador->setObjectName(QStringLiteral("cmbDelimitador"));
    cmbDelimitador->addItems(delimitadores());
    cmbDelimitador->setCurrentIndex(1);
    cmbVirgPonto = new QComboBox(this);
    cmbVirgPonto->setObjectName(QStringLiteral("cmbVirgPonto"));
    cmbVirgPonto->addItems(separadoresDecimais());

    poeCampo(QStringLiteral("Loja"), cmb_Loja, 0, 0, 2);
    poeCampo(QStringLiteral("LayOut"), cmbLayOut, 0, 2, 2);
    poeCampo(QStringLiteral("Grava ou Soma"), cmbTipo, 0, 4);
    poeCampo(QStringLiteral("Ean Pos"), edtPosEan, 1, 0);
    poeCampo(QStringLiteral("Qtd.Pos"), edtPosQtd, 1, 1);
    poeCampo(QStringLiteral("Delimitador"), cmbDelimitador, 1, 2);
    poeCampo(QStringLiteral("Separador Decimal"), cmbVirgPonto, 1, 3);

    StringGrid1->setColCount(4);
    TFuncGerais::DesenhaGrid(*StringGrid1);
    janelas::montaTitulos(StringGrid1, {{" Cód.Barras", 110}, {" Qtde", 90}, {" Código", 80}, {" Descrição", 290}});
    FormCreate();
    frmImpInvDel = this;
}

TfrmImpInvDel::~TfrmImpInvDel()
{
    if (frmImpInvDel == this)
        frmImpInvDel = nullptr;
}

void TfrmImpInvDel::carregaLayouts()
{
    cmbLayOut->clear();
    m_layouts.clear();
    if (!passo([&] { m_layouts = InventarioSql(DataModulo1->FDConnection1).layoutsDelimitados(); }))
        return;
    for (const LayoutDelReg &r : m_layouts)
        cmbLayOut->addItem(r.nome);
    DataModulo1->Desconecta();
}

void TfrmImpInvDel::cmbLayOutClick()
{
    const int i = qMax(0, cmbLayOut->currentIndex());
    if (i >= m_layouts.size())
        return;
    const LayoutDelimitado &l = m_layouts[i].l;
    edtPosEan->setText(QString::number(l.posEan));
    edtPosQtd->setText(QString::number(l.posQtd));
    cmbDelimitador->setCurrentIndex(qBound(0, l.delimitador, 3));
    cmbVirgPonto->setCurrentIndex(qBound(0, l.virgPonto, 1));
}

LayoutDelimitado TfrmImpInvDel::layoutDosCampos() const
{
    return {TFuncGerais::So_NumerosT(edtPosEan->text()).toInt(), TFuncGerais::So_NumerosT(edtPosQtd->text()).toInt(),
            cmbDelimitador->currentIndex(), cmbVirgPonto->currentIndex()};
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

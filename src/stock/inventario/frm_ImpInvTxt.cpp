#include "stock/inventario/frm_ImpInvTxt.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QTime>

using namespace inventario;

TfrmImpInvTxt *frmImpInvTxt = nullptr;

namespace
{
int digitos(const QLineEdit *e)
{
    return TFuncGerais::So_NumerosT(e->text()).toInt();
}
} // namespace

TfrmImpInvTxt::TfrmImpInvTxt(QWidget *parent) : TImportaColetor(false, parent)
{
    setObjectName(QStringLiteral("frmImpInvTxt"));
    setWindowTitle(QStringLiteral("Importa de Arquivo Texto"));
    cmbTipoInv = new QComboBox(this);
    cmbTipoInv->setObjectName(QStringLiteral("cmbTipoInv"));
    cmbTipoInv->addItems({QStringLiteral("0-Antes do Expediente"), QStringLiteral("1-Depois do Expediente"),
                          QStringLiteral("2-Irrelevante")});
    cmbTipoInv->setCurrentIndex(-1);
    const auto campo = [this](const char *nome, bool digitosSo = true)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        if (digitosSo)
            e->setMaximumWidth(60);
        return e;
    };
    edtEanIni = campo("edtEanIni"), edtEanFim = campo("edtEanFim");
    edtQtdIni = campo("edtQtdIni"), edtQtdFim = campo("edtQtdFim");
    edtFraIni = campo("edtFraIni"), edtFraFim = campo("edtFraFim");
    edtDataIni = campo("edtDataIni"), edtDataFim = campo("edtDataFim");
    edtColIni = campo("edtColIni"), edtColFim = campo("edtColFim");
    cmbFormatoData = new QComboBox(this);
    cmbFormatoData->setObjectName(QStringLiteral("cmbFormatoData"));
    cmbFormatoData->addItems(formatosData());
    cmbFormatoData->setEnabled(false);
    edtFimDia = campo("edtFimDia", false);
    edtData = campo("edtData", false);
    edtColetor = campo("edtColetor", false);

    poeCampo(QStringLiteral("Loja"), cmb_Loja, 0, 0, 3);
    poeCampo(QStringLiteral("LayOut"), cmbLayOut, 0, 3, 3);
    poeCampo(QStringLiteral("Grava ou Soma"), cmbTipo, 0, 6, 2);
    poeCampo(QStringLiteral("Tipo"), cmbTipoInv, 0, 8, 3);
    poeCampo(QStringLiteral("Ean Ini"), edtEanIni, 1, 0);
    poeCampo(QStringLiteral("Ean Fim"), edtEanFim, 1, 1);
    poeCampo(QStringLiteral("Qtd.Ini"), edtQtdIni, 1, 2);
    poeCampo(QStringLiteral("Qtd.Fim"), edtQtdFim, 1, 3);
    poeCampo(QStringLiteral("Frac.Ini"), edtFraIni, 1, 4);
    poeCampo(QStringLiteral("Frac.Fim"), edtFraFim, 1, 5);
    poeCampo(QStringLiteral("Formato da Data"), cmbFormatoData, 1, 6, 3);
    poeCampo(QStringLiteral("Data Ini"), edtDataIni, 1, 9);
    poeCampo(QStringLiteral("Data Fim"), edtDataFim, 1, 10);
    poeCampo(QStringLiteral("Col. Ini"), edtColIni, 2, 0);
    poeCampo(QStringLiteral("Col. Fim"), edtColFim, 2, 1);
    poeCampo(QStringLiteral("Fim de Dia"), edtFimDia, 2, 2, 3);
    poeCampo(QStringLiteral("Data"), edtData, 2, 5, 2);
    poeCampo(QStringLiteral("Coletor"), edtColetor, 2, 7, 2);

    StringGrid1->setColCount(6);
    TFuncGerais::DesenhaGrid(*StringGrid1);
    janelas::montaTitulos(StringGrid1, {{" Cód.Barras", 110}, {" Qtde", 80}, {" Código", 70},
                                        {" Descrição", 320}, {" Data", 80}, {" Coletor", 70}});
    FormCreate();
    frmImpInvTxt = this;
}

TfrmImpInvTxt::~TfrmImpInvTxt()
{
    if (frmImpInvTxt == this)
        frmImpInvTxt = nullptr;
}

void TfrmImpInvTxt::carregaLayouts()
{
    cmbLayOut->clear();
    m_layouts.clear();
    if (!passo([&] { m_layouts = InventarioSql(DataModulo1->FDConnection1).layoutsFixos(); }))
        return;
    for (const LayoutFixoReg &r : m_layouts)
        cmbLayOut->addItem(r.nome);
    DataModulo1->Desconecta();
}

void TfrmImpInvTxt::cmbLayOutClick()
{
    const int i = qMax(0, cmbLayOut->currentIndex());
    if (i >= m_layouts.size())
        return;
    const LayoutFixo &l = m_layouts[i].l;
    const auto poe = [](QLineEdit *e, int v) { e->setText(QString::number(v)); };
    poe(edtEanIni, l.iniEan), poe(edtEanFim, l.fimEan), poe(edtQtdIni, l.iniQtd), poe(edtQtdFim, l.fimQtd);
    poe(edtFraIni, l.iniFra), poe(edtFraFim, l.fimFra), poe(edtDataIni, l.iniData), poe(edtDataFim, l.fimData);
    poe(edtColIni, l.iniCol), poe(edtColFim, l.fimCol);
    cmbFormatoData->setCurrentIndex(l.formato - 1);
}

LayoutFixo TfrmImpInvTxt::layoutDosCampos() const
{
    return {digitos(edtEanIni),  digitos(edtEanFim),  digitos(edtQtdIni),
            digitos(edtQtdFim),  digitos(edtFraIni),  digitos(edtFraFim),
            cmbFormatoData->currentIndex() + 1, digitos(edtDataIni), digitos(edtDataFim),
            digitos(edtColIni),  digitos(edtColFim)};
}

bool TfrmImpInvTxt::antesDaEscolha()
{
    std::optional<FimDia> fim;
    if (!passo([&] { fim = InventarioSql(DataModulo1->FDConnection1).ultimoFimDia(pLoja); }))
        return false;
    DataModulo1->Desconecta();
    pDataFimDia = fim ? fim->data : QString();
    if (fim)
        edtFimDia->setText(fim->data.mid(4, 2) + u'/' + fim->data.mid(2, 2) + u'/' + fim->data.left(2) +
                           QStringLiteral(" - ") + fim->hora);
    else
        edtFimDia->clear();
    return true;
}

bool TfrmImpInvTxt::escolhasFeitas()
{
    if (cmbTipo->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha se Grava novos Valores ou Soma à Contagem"));
        cmbTipo->setFocus();
        return false;
    }
    if (cmbLayOut->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha o Formato de LayOut"));
        return false;
    }
    if (cmbTipoInv->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha o Tipo de Inventário"));
        return false;
    }
    return true;
}

bool TfrmImpInvTxt::nomeAceito(const QString &nome)
{
    return nome.startsWith(pLoja);
}

std::optional<LeituraColetor> TfrmImpInvTxt::le(const QStringList &linhasArquivo)
{
    return leFixo(linhasArquivo, layoutDosCampos());
}

bool TfrmImpInvTxt::depoisDeLer()
{
    const int formato = cmbFormatoData->currentIndex() + 1;
    const QString data = linhas.isEmpty() ? QString() : linhas.first().data;
    edtData->setText(dataTela(data, formato));
    edtColetor->setText(linhas.isEmpty() ? QString() : linhas.first().coletor);
    const LayoutFixo l = layoutDosCampos();
    const bool temData = formato <= 6 && (l.iniData > 0 || l.fimData > 0);
    if (!temData || pDataFimDia.isEmpty())
        return true;
    const QString doArquivo = dataInvertida(data, formato).value_or(QString());
    if (doArquivo < pDataFimDia)
    {
        Mensagem(QStringLiteral("Data do Arquivo de Inventário Anterior ao Último Fim de Dia"));
        Mensagem(QStringLiteral("Consulte o Administrador de Sistemas"));
        return false;
    }
    if (doArquivo == pDataFimDia && cmbTipoInv->currentIndex() == 0)
    {
        Mensagem(QStringLiteral("Data do Arquivo de Inventário Igual ao Último Fim de Dia"));
        Mensagem(QStringLiteral("E Tipo=Antes do Expediente. Consulte o Administrador de Sistemas"));
        return false;
    }
    return true;
}

void TfrmImpInvTxt::trava()
{
    TImportaColetor::trava();
    cmbTipoInv->setEnabled(false);
}

void TfrmImpInvTxt::preparaEnvio()
{
    pSituacao = QString::number(cmbTipoInv->currentIndex() + 1);
    pDataImp = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

void TfrmImpInvTxt::gravaLote(InventarioSql &dados, const QString &tripa)
{
    pHoraImp = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    dados.gravaContagem(pTemp, pSituacao, pDataImp, pHoraImp, tripa);
}

void TfrmImpInvTxt::sucesso()
{
    TImportaColetor::sucesso();
    Mensagem(QStringLiteral("Confira os Dados de Iventário antes de Atualizar o Estoque"));
}

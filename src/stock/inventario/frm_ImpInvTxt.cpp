/*
 * Builds the import window for fixed-width collector files and adds date checks to the shared
 * import steps. antesDaEscolha leaves the store's last end of day in pDataFimDia, and depoisDeLer
 * compares the file's date with it after le has parsed the lines. preparaEnvio sets the type and
 * import date that gravaLote sends with each batch, so it has to run before the first batch.
 */
#include "stock/inventario/frm_ImpInvTxt.h"

#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QTime>

using namespace inventario;

TfrmImpInvTxt::TfrmImpInvTxt(QWidget *parent, const janelas::MeiosJanela &m)
    : TImportaColetor(false, parent, m), CamposLayoutFixo(this)
{
    setObjectName(QStringLiteral("frmImpInvTxt"));
    setWindowTitle(QStringLiteral("Importa de Arquivo Texto"));
    cmbTipoInv = new QComboBox(this);
    cmbTipoInv->setObjectName(QStringLiteral("cmbTipoInv"));
    cmbTipoInv->addItems({QStringLiteral("0-Antes do Expediente"), QStringLiteral("1-Depois do Expediente"),
                          QStringLiteral("2-Irrelevante")});
    cmbTipoInv->setCurrentIndex(-1);
    const auto campo = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    edtFimDia = campo("edtFimDia");
    edtData = campo("edtData");
    edtColetor = campo("edtColetor");
    // The positions and the date format are display only here; they change when another layout is
    // picked.
    for (QLineEdit *e : posicoes())
        e->setReadOnly(true);
    cmbFormatoData->setEnabled(false);

    poeCampo(QStringLiteral("Loja"), cmb_Loja, 0, 0, 3);
    poeCampo(QStringLiteral("LayOut"), cmbLayOut, 0, 3, 3);
    poeCampo(QStringLiteral("Grava ou Soma"), cmbTipo, 0, 6, 2);
    poeCampo(QStringLiteral("Tipo"), cmbTipoInv, 0, 8, 3);
    int coluna = 0;
    for (const auto &[rotulo, w] : camposLayout())
    {
        // The format combo spans three columns and the other fields one. With six fields before
        // it, it fills columns 6 to 8 and the next field starts at 9. A field that would start at
        // 11 goes to row 2, column 0.
        const int largura = w == cmbFormatoData ? 3 : 1;
        poeCampo(rotulo, w, coluna < 11 ? 1 : 2, coluna % 11, largura);
        coluna += largura;
    }
    poeCampo(QStringLiteral("Fim de Dia"), edtFimDia, 2, 2, 3);
    poeCampo(QStringLiteral("Data"), edtData, 2, 5, 2);
    poeCampo(QStringLiteral("Coletor"), edtColetor, 2, 7, 2);

    StringGrid1->setColCount(6);
    TFuncGerais::DesenhaGrid(*StringGrid1);
    janelas::montaTitulos(StringGrid1, {{" Cód.Barras", 110}, {" Qtde", 80}, {" Código", 70},
                                        {" Descrição", 320}, {" Data", 80}, {" Coletor", 70}});
    FormCreate();
}

TfrmImpInvTxt::~TfrmImpInvTxt() = default;

void TfrmImpInvTxt::carregaLayouts()
{
    cmbLayOut->clear();
    m_layouts.clear();
    if (!passo([&] { m_layouts = InventarioSql(meios().banco.conexao()).layoutsFixos(); }))
        return;
    for (const LayoutFixoReg &r : m_layouts)
        cmbLayOut->addItem(r.nome);
    meios().banco.Desconecta();
}

void TfrmImpInvTxt::cmbLayOutClick()
{
    // No selection (-1) counts as the first layout, and the next test stops the access when the
    // list is empty.
    const int i = qMax(0, cmbLayOut->currentIndex());
    if (i >= m_layouts.size())
        return;
    mostraLayout(m_layouts[i].l);
}

bool TfrmImpInvTxt::antesDaEscolha()
{
    std::optional<FimDia> fim;
    if (!passo([&] { fim = InventarioSql(meios().banco.conexao()).ultimoFimDia(pLoja); }))
        return false;
    meios().banco.Desconecta();
    // An empty string means the store has no end of day on record, and depoisDeLer then skips its
    // date checks.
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
    // preparaEnvio derives the stored situation from this index, and an unset combo would turn
    // into "0", which is none of the three types.
    if (cmbTipoInv->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha o Tipo de Inventário"));
        return false;
    }
    return true;
}

bool TfrmImpInvTxt::nomeAceito(const QString &nome)
{
    // The file name has to begin with the store code held in pLoja; the comparison is case
    // sensitive.
    return nome.startsWith(pLoja);
}

std::optional<LeituraColetor> TfrmImpInvTxt::le(const QStringList &linhasArquivo)
{
    return leFixo(linhasArquivo, layoutDosCampos());
}

bool TfrmImpInvTxt::depoisDeLer()
{
    // Formats are numbered from 1 while the combo counts from 0. Numbers up to 6 are treated as
    // dates below; the seventh entry stands for a layout without a date.
    const int formato = cmbFormatoData->currentIndex() + 1;
    // Only the first line's date and collector are shown, and that date alone is checked against
    // the end of day.
    const QString data = linhas.isEmpty() ? QString() : linhas.first().data;
    edtData->setText(dataTela(data, formato));
    edtColetor->setText(linhas.isEmpty() ? QString() : linhas.first().coletor);
    const LayoutFixo l = layoutDosCampos();
    const bool temData = formato <= 6 && (l.iniData > 0 || l.fimData > 0);
    // Without a date in the layout, or without an end of day to compare with, there is nothing to
    // check and the file is accepted.
    if (!temData || pDataFimDia.isEmpty())
        return true;
    // A date that cannot be converted becomes an empty string, which sorts before any end of day,
    // so the file is refused as too old.
    const QString doArquivo = dataInvertida(data, formato).value_or(QString());
    // Plain string comparison follows the calendar because the year comes first: "240315" sorts
    // before "240401".
    if (doArquivo < pDataFimDia)
    {
        Mensagem(QStringLiteral("Data do Arquivo de Inventário Anterior ao Último Fim de Dia"));
        Mensagem(QStringLiteral("Consulte o Administrador de Sistemas"));
        return false;
    }
    // A file dated on the day of the last end of day is refused only for the type counted before
    // opening hours. With both dates at "240315", index 0 fails while 1 and 2 pass.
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
    // The stored value is the combo index plus one, so the entry labelled 0 is saved as "1" and
    // the one labelled 2 as "3".
    pSituacao = QString::number(cmbTipoInv->currentIndex() + 1);
    pDataImp = relogio::hoje().toString(QStringLiteral("yyMMdd"));
}

void TfrmImpInvTxt::gravaLote(InventarioSql &dados, const QString &tripa)
{
    // The time is read again for every batch, while the date stays as preparaEnvio set it, so
    // batches of one import can carry different times.
    pHoraImp = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
    dados.gravaContagem(pTemp, pSituacao, pDataImp, pHoraImp, tripa);
}

void TfrmImpInvTxt::sucesso()
{
    TImportaColetor::sucesso();
    Mensagem(QStringLiteral("Confira os Dados de Iventário antes de Atualizar o Estoque"));
}

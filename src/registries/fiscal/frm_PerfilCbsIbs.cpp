#include "registries/fiscal/frm_PerfilCbsIbs.h"

#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace fiscal;

TfrmPerfilCbsIbs::TfrmPerfilCbsIbs(QWidget *parent, const janelas::MeiosJanela &m)
    : TCrudPadraoGrid(parent, m), PerfilCbsIbsCampos(this, QStringLiteral("Erro, PerfilCbsIbs"))
{
    mostraSoNaPrimeira();
    layoutPrincipal()->insertLayout(1, criaCampos(StringGrid));
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmPerfilCbsIbs::StringGridClick);
    FormCreate();
    ligaCampos();
    setObjectName(QStringLiteral("frmPerfilCbsIbs"));
}

TfrmPerfilCbsIbs::~TfrmPerfilCbsIbs() = default;

void TfrmPerfilCbsIbs::Desabilita()
{
    desabilitaCampos();
}

void TfrmPerfilCbsIbs::StringGridClick()
{
    TomaLinha(StringGrid->Row());
}

void TfrmPerfilCbsIbs::FormShow()
{
    Repouso();
    mostraLista();
}

void TfrmPerfilCbsIbs::closeEvent(QCloseEvent *event)
{
    fiscal::desconecta(meios().banco);
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmPerfilCbsIbs::Limpa()
{
    for (QWidget *w : campos())
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
    }
    MemoDesc->clear();
}

void TfrmPerfilCbsIbs::Habilita()
{
    for (QLineEdit *e : taxas())
        e->setEnabled(true);
    MemoDesc->setEnabled(true);
    edtCst->setEnabled(pBotao == janelas::Estado::Inclui);
    edtClass->setEnabled(pBotao == janelas::Estado::Inclui);
    StringGrid->setEnabled(false);
}

IbsCbsValores TfrmPerfilCbsIbs::valores() const
{
    IbsCbsValores v;
    v.cst = TFuncGerais::ZeroEsquerda(So_Numeros(edtCst->text()), 3);
    v.classe = TFuncGerais::ZeroEsquerda(So_Numeros(edtClass->text()), 6);
    v.pcbs = valorDe(edtPerCbs->text());
    v.predCbs = valorDe(edtRedCbs->text());
    v.pefetCbs = valorDe(edtEfetCbs->text());
    v.pis = valorDe(edtPerIs->text());
    v.pibsMun = valorDe(edtIbsMun->text());
    v.predIbsMun = valorDe(edtRedIbsMun->text());
    v.pefetIbsMun = valorDe(edtEfetIbsMun->text());
    v.pibsSuf = valorDe(edtPerSuf->text());
    v.predIbsSuf = valorDe(edtRedSuf->text());
    v.pefetIbsSuf = valorDe(edtEfetSuf->text());
    v.descr = MemoDesc->toPlainText();
    return v;
}

void TfrmPerfilCbsIbs::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCst->setFocus();
}

void TfrmPerfilCbsIbs::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (edtId->text().trimmed().isEmpty())
    {
        Repouso();
        return;
    }
    Habilita();
    edtPerCbs->setFocus();
}

void TfrmPerfilCbsIbs::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    const IbsCbsValores v = valores();
    FiscalSql sql(meios().banco.conexao());
    if (!conecta(meios().banco))
        return;
    if (pBotao == janelas::Estado::Inclui)
    {
        // a failed test keeps the entry: it is no duplicate
        bool existe = false;
        if (!passo([&] { existe = sql.ibsCbsExiste(v.cst, v.classe); }))
            return;
        if (existe)
        {
            Mensagem(QStringLiteral("Cst / Classificação já Cadastrado"));
            return;
        }
        edtCst->setText(v.cst);
        edtClass->setText(v.classe);
        // a failed write keeps the entry so that it can be saved again
        if (!passo([&] { sql.incluiIbsCbs(v); }))
            return;
    }
    else
    {
        qint64 alterados = 0;
        if (!passo([&] { alterados = sql.alteraIbsCbs(edtId->text().trimmed().toLongLong(), v); }))
            return;
        if (alterados == 0)
            Mensagem(janelas::RegistroNaoEncontrado);
    }
    CarregaLista();
    btnDesfazClick();
}

void TfrmPerfilCbsIbs::btnDeletarClick()
{
    if (!Confirma(QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString id = edtId->text().trimmed();
    bool numero = false;
    const qint64 chave = id.toLongLong(&numero);
    if (numero && conecta(meios().banco) && passo([&] { FiscalSql(meios().banco.conexao()).excluiIbsCbs(chave); }))
        CarregaLista();
    btnDesfazClick();
}

void TfrmPerfilCbsIbs::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    TomaLinha(StringGrid->Row() >= 1 ? StringGrid->Row() : 1);
}

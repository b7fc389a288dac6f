/*
 * Keeps the grid and the supplier-code table in step for a saved product: the table is written
 * first, and the grid changes only if that answer does not begin with ERR. Saving checks the pair
 * and the supplier, asks for confirmation, picks a free row and then calls GravaCodForBanco;
 * deletion goes through the same method. That method takes the product from lbl_idProd and the
 * pair from the boxes, so these must still hold the intended values when it is called.
 * Public_Chave is the grid row shared by reading, saving and deleting.
 */
#include "catalog/codigos/frm_CodigoFornecAlt.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/EditorCodigos.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

using namespace codigos;

namespace
{
// The callers recognise a failure by its first three letters, so this text must keep beginning
// with ERR.
const QString ErroTabelaCodigoFornecAlt = QStringLiteral("ERR de Acesso a Tabela Cód.Fornec.");
} // namespace

TfrmCodigoFornecAlt::TfrmCodigoFornecAlt(QWidget *parent, const janelas::Meios &m, const ProdutoDosCodigos &produto)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    montaEditorFornec(*this, m_faces, *this);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmCodigoFornecAlt::StringGridClick);
    OnKeyPress(edt_CnpjFab, &TfrmCodigoFornecAlt::edt_CnpjFabKeyPress);
    OnKeyPress(edt_CodForn, &TfrmCodigoFornecAlt::edt_CodFornKeyPress);
    setWindowTitle(QStringLiteral(" Manutenção Códigos de Fornecedores/Códigos - Alteração de Produtos"));
    setMaxLength(edt_CnpjFab, 17);
    // linhaProduto supplies the two product labels, and GravaCodForBanco later reads the product's
    // number back from lbl_idProd.
    layoutPrincipal()->insertLayout(1, linhaProduto(this, lbl_idProd, lbl_DescProd, produto));
}

TfrmCodigoFornecAlt::~TfrmCodigoFornecAlt() = default;

void TfrmCodigoFornecAlt::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!std::exchange(m_mostrada, true))
        primeiraMostra(*this, QStringLiteral("frmCodigoFornecAlt"));
}

void TfrmCodigoFornecAlt::closeEvent(QCloseEvent *event)
{
    // The connection is dropped as the window closes, before the base class handles the event.
    meios().banco.Desconecta();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmCodigoFornecAlt::btc_ConsFabClick()
{
    consultaFornecedor(*this, m_faces, *this);
}

void TfrmCodigoFornecAlt::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    cnpjDigitado(*this, *this, Key);
}

// Enter saves when the trimmed code has at least two characters: 12 goes on to salva, while 7 or
// an empty box brings up the message.
void TfrmCodigoFornecAlt::edt_CodFornKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (edt_CodForn->text().trimmed().size() > 1)
    {
        EmptyKeyQueue();
        salva();
        return;
    }
    Mensagem(QStringLiteral("Informa o Código do Fornecedor para Esse Produto"),
             QStringLiteral("Validação Código Fornecedor"));
}

void TfrmCodigoFornecAlt::StringGridClick()
{
    linhaClicada(*this);
}

void TfrmCodigoFornecAlt::Transfere()
{
    leLinha(*StringGrid, Public_Chave);
}

void TfrmCodigoFornecAlt::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmCodigoFornecAlt::btnNovoClick()
{
    novaLinha(*this);
    foca(edt_CnpjFab);
}

void TfrmCodigoFornecAlt::btnDesfazClick()
{
    Repouso();
}

// Looks for the whole pair, so the same code may stand in the grid under another supplier. The
// loop starts at 1 because row 0 holds the headings, and the grid's CNPJ passes through cnpj14
// before it is compared with the one in the box.
bool TfrmCodigoFornecAlt::ChecaCnpjGrade()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(FornecCodigo, r) == edt_CodForn->text() &&
            cnpj14(StringGrid->Cells(FornecCnpj, r)) == cnpjDigitos())
            return true;
    return false;
}

bool TfrmCodigoFornecAlt::validacoes()
{
    // Taken before any box is cleared, because the supplier look-up below still needs the number.
    const QString digitos = TFuncGerais::So_NumerosT(edt_CnpjFab->text());
    if (pBotao == janelas::Estado::Inclui)
    {
        if (ChecaCnpjGrade())
        {
            Mensagem(QStringLiteral("Código Fornecedor já Existente"), QStringLiteral("Verificação Código"));
            return false;
        }
        if (parNaTabela(*this, digitos, edt_CodForn->text().trimmed(), true))
        {
            Mensagem(QStringLiteral("Cnpj e Código Fornecedor já Existente"), QStringLiteral("Verificação Código"));
            return false;
        }
    }
    QString pendente;
    // Stays empty both when the supplier is unknown and when the read fails, and either way the
    // save is refused.
    std::optional<Fornecedor> f;
    // a failed read is only logged: the supplier is then told as not registered
    janelas::passoBanco(this,
                        {.local = QStringLiteral("Checa Cnpj em DataModulo1"), .desconecta = false, .avisa = false},
                        [&] { f = CodigosSql(meios().banco.conexao()).fornecedor(digitos); });
    if (!f)
    {
        pendente = QStringLiteral("Fonecedor não Cadastrado, Validação CNPJ");
        edt_CnpjFab->clear();
        edt_RazaoFab->clear();
    }
    // the emptied number would name the missing CNPJ instead of the unknown supplier
    const QString campos = checaCampos();
    // For an unknown supplier the box is now empty, so checaCampos answers with the CNPJ's name
    // and the earlier message is kept; a different missing field does replace it. The comparison
    // is by text, so that name must match the one checaCampos returns.
    if (!campos.isEmpty() && !(f == std::nullopt && campos == u"Cnpj do Fornecedor"))
        pendente = campos;
    if (pendente.isEmpty())
        return true;
    Mensagem(pendente, QStringLiteral("Validações Código Fornecedores"));
    return false;
}

void TfrmCodigoFornecAlt::btnSalvarClick()
{
    if (!validacoes())
    {
        foca(pBotao == janelas::Estado::Inclui ? edt_CnpjFab : edt_CodForn);
        return;
    }
    // Declining leaves the boxes as they are, so the entry can be corrected or saved again.
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    Public_Chave = linhaLivre(*StringGrid);
    // The table comes before the grid, so a refused pair never shows up as a row.
    if (GravaCodForBanco(janelas::Estado::Inclui).startsWith(QLatin1String("ERR")))
    {
        Repouso();
        return;
    }
    escreveLinha(*StringGrid, Public_Chave);
    Repouso();
    Transfere();
}

// Changes no state and opens no box, which is why saving can treat every entry as an inclusion.
void TfrmCodigoFornecAlt::btnEditarClick()
{
    const QString titulo = QStringLiteral("Alteração Cód.Fornecedores");
    Mensagem(QStringLiteral("Operação Não Permitida"), titulo);
    Mensagem(QStringLiteral("Exclua o Código e Cadastre o Novo Código"), titulo);
    Repouso();
}

void TfrmCodigoFornecAlt::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (numeroDe(edt_CnpjFab->text()) == 0)
        Mensagem(QStringLiteral("Selecione um Item na Grade"), QStringLiteral("Alteração EAN"));
    else if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")) &&
             !GravaCodForBanco(janelas::Estado::Exclui).startsWith(QLatin1String("ERR")))
    {
        GridDeleteRow(Public_Chave, StringGrid);
        Limpa();
    }
    Repouso();
}

// There are two ways to fail. A DbError goes through falha and makes the step return false,
// whereas a refusal without an exception is carried in resultado and told at the end. Both give
// the same ERR answer, so the callers need not tell them apart.
QString TfrmCodigoFornecAlt::GravaCodForBanco(janelas::Estado operacao)
{
    Aguarde(true);
    const qint64 id = numeroDe(lbl_idProd->text());
    const QString codigo = edt_CodForn->text();
    QString palavra = QStringLiteral("Incluído");
    ResultadoLog resultado;
    // the log names the operation and the number typed before the database's text
    const auto falha = [&](const db::DbError &e) -> janelas::Falha
    {
        const QString registro =
            janelas::codigo(operacao) + QStringLiteral(" Cnpj ") + edt_CnpjFab->text() + u' ' + janelas::textoErro(e);
        // The wait is ended by this callback, so the early return after a failed step does not do
        // it again.
        janelas::Falha f = janelas::semLeitura([this] { Aguarde(false); });
        f.local = QStringLiteral("ExeSql, CodigoFornecalt Cod.Fornecedor ") + codigo;
        f.registra = true;
        f.textoRegistro = registro;
        return f;
    };
    const bool gravou = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            janelas::conecta(this);
            if (operacao == janelas::Estado::Inclui)
            {
                const QString recusa = CodigosSql(meios().banco.conexao()).insereFornec(id, cnpjDigitos(), codigo);
                // resultado is touched only when the insert is refused; left as created, it stands
                // for success.
                if (!recusa.isEmpty())
                    resultado = ResultadoLog::falha(recusa);
            }
            else
            {
                palavra = QStringLiteral("Excluído");
                // The change log's text is put together from the boxes, which the caller clears
                // only after this method has returned.
                const QString texto =
                    QStringLiteral("Cód.Fornec: ") + codigo + QStringLiteral(" Razão Soc.:") + edt_RazaoFab->text();
                resultado = excluiFornecComLog(meios().banco, m_faces.alteracoes, id,
                                               TFuncGerais::So_NumerosT(edt_CnpjFab->text()), codigo, texto);
            }
        });
    if (!gravou)
        return ErroTabelaCodigoFornecAlt;
    Aguarde(false);
    if (!resultado)
    {
        // A deletion that finds no row gives the not-found text alone; one refused for another
        // reason gives that reason followed by the sentence added below.
        QString texto = resultado.nada() ? janelas::RegistroNaoEncontrado : resultado.texto;
        // an inclusion's refusal is said as it is; a refused change log took the deletion back with it
        if (!resultado.nada() && operacao != janelas::Estado::Inclui)
            texto += QStringLiteral(". Registro não excluído.");
        Mensagem(texto);
        return ErroTabelaCodigoFornecAlt;
    }
    Mensagem(palavra + QStringLiteral(" com Sucesso"), QStringLiteral("Fornecedores / Código"));
    return QStringLiteral("OK");
}

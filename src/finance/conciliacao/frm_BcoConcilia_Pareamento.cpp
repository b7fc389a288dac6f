/*
 * Pairs bank lines with our entries, creates entries from bank lines and sends the result to the
 * database. A pair lives on both sides, as positions and as the entry's id on the line, and is
 * made by pareia and undone by desfaz. Clicks by hand go through two marks: grdBancoClick sets the
 * line, then grdSistemaClick tests it against the clicked entry. Changes are followed by refaz,
 * and clicks arrive as view rows that the m_vista lists turn into positions. btcGravaClick packs
 * both lists with tripa1 and tripa2 and closes the window once the save is accepted.
 */
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"
#include "finance/cartoes/frm_SelecionaReceber.h"
#include "finance/conciliacao/BcoConciliaComum.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "finance/conciliacao/frm_BcoEntraExtrato.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

// The pairing of bank lines and system entries, by hand or by amount and date, the entry made from a bank line,
// and the save.

namespace
{
const QString TituloConcilia = QStringLiteral("Conciliação");

// "|" separates the fields of the packed texts; one inside a memo would shift the fields after it.
QString limpaTripa(const QString &t)
{
    QString s = t;
    s.replace(u'|', u' ');
    return s;
}

// Fields count from 0, and a missing one gives an empty text: in "a|b|c", 1 is "b" and 3 is empty.
QString campoHistorico(const QString &historico, int n)
{
    const QStringList f = historico.split(u'|');
    return n < f.size() ? f[n].trimmed() : QString();
}
} // namespace

// Each free entry in list order takes the first free line of its amount and date, one whose memo is the entry's
// bank history first: lines found through a hash of amount and date, not by a scan per entry.
void TfrmBcoConcilia::pareiaAutomatico()
{
    QHash<QPair<qint64, qint64>, QList<int>> livres;
    // A line with an id is taken even if its entry isn't loaded, so the test is on idExtrato and
    // not on lancto.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].idExtrato.isEmpty() && !m_linhas[i].ignorado && m_linhas[i].data.isValid())
            livres[{m_linhas[i].valor.raw(), m_linhas[i].data.toJulianDay()}] << i;
    const bool docBanco = Rd_Doc->currentIndex() == 0;
    for (int e = 0; e < m_lanctos.size(); ++e)
    {
        Lancto &l = m_lanctos[e];
        if (l.linha >= 0 || l.anterior)
            continue;
        // datamov is yyMMdd: "240315" becomes 15 March 2024. A text that doesn't parse gives an
        // invalid date, which finds nothing because only valid dates were put in the hash.
        const QDate d = QDate::fromString(QStringLiteral("20") + l.datamov, QStringLiteral("yyyyMMdd"));
        auto it = livres.find({l.valor.raw(), d.toJulianDay()});
        if (it == livres.end() || it->isEmpty())
            continue;
        const QString memo = l.descBco.trimmed().toUpper();
        // Without an equal memo the first line left is taken. With [3, 7] free, an entry whose
        // bank history equals the memo of 7 takes 7, and the next entry of that amount and date
        // gets 3.
        qsizetype escolhida = 0;
        for (qsizetype k = 0; k < it->size(); ++k)
            if (m_linhas[(*it)[k]].memo.trimmed().toUpper() == memo)
            {
                escolhida = k;
                break;
            }
        const int linha = (*it)[escolhida];
        // Removing the line keeps a second entry from taking it; the list may end up empty, hence
        // the isEmpty test above.
        it->removeAt(escolhida);
        pareia(e, linha);
        if (docBanco)
            l.doc = m_linhas[linha].doc.left(9);
    }
}

// Tests nothing: callers make sure both sides are free, otherwise an old partner would keep
// pointing here. The id copied to the line is what tripa1 sends.
void TfrmBcoConcilia::pareia(int lancto, int linha)
{
    m_lanctos[lancto].linha = linha;
    m_linhas[linha].lancto = lancto;
    m_linhas[linha].idExtrato = m_lanctos[lancto].idExtrato;
}

// The pairing is undone on the entry and on the very line it holds.
void TfrmBcoConcilia::desfaz(int lancto)
{
    Lancto &l = m_lanctos[lancto];
    // The line is released first, while the entry still holds its position.
    if (l.linha >= 0)
    {
        m_linhas[l.linha].idExtrato.clear();
        m_linhas[l.linha].lancto = -1;
    }
    l.linha = -1;
}

void TfrmBcoConcilia::grdBancoClick(int row)
{
    if (row < 1 || row > m_vistaLinhas.size())
        return;
    const int i = m_vistaLinhas[row - 1];
    // Undated lines can't be marked, and tripa1 leaves them out as well.
    if (!m_linhas[i].data.isValid())
        return;
    // A second click on the marked line removes the mark.
    m_marcaLinha = m_marcaLinha == i ? -1 : i;
    refaz();
}

// The outcome depends on the marks. A click on the marked entry unmarks it, offering to undo its
// pair; with no line marked, the click just marks the entry; with a line marked, it offers to undo
// an existing pair or tries to make a new one.
void TfrmBcoConcilia::grdSistemaClick(int row)
{
    if (row < 1 || row > m_vistaLanctos.size())
        return;
    const int e = m_vistaLanctos[row - 1];
    Lancto &l = m_lanctos[e];
    // A pair restored from a saved reconciliation stays: tripa2 skips such entries, so a change
    // here wouldn't be sent.
    const auto desmarca = [this](int lancto)
    {
        if (m_lanctos[lancto].guardado)
        {
            Mensagem(QStringLiteral("Conciliação já Gravada, não pode ser desfeita"), TituloConcilia);
            return;
        }
        desfaz(lancto);
    };
    if (m_marcaLancto == e)
    {
        // Declining the question keeps both the pair and the mark.
        if (l.linha >= 0)
        {
            if (!Confirma(QStringLiteral("Registro Conciliado, Deseja desmarcar ?")))
                return;
            desmarca(e);
        }
        m_marcaLancto = -1;
        refaz();
        return;
    }
    m_marcaLancto = e;
    if (m_marcaLinha < 0)
    {
        refaz();
        return;
    }
    if (l.linha >= 0)
    {
        if (Confirma(QStringLiteral("Registro Conciliado, Deseja desmarcar ?")))
            desmarca(e);
        refaz();
        return;
    }
    Linha &b = m_linhas[m_marcaLinha];
    // The first reason found is the one shown. Amounts must be equal, sign included, while
    // different dates are left to the user below.
    QString recusa;
    if (b.ignorado)
        recusa = QStringLiteral("Lançamento do Banco Ignorado");
    else if (!b.idExtrato.isEmpty())
        recusa = QStringLiteral("Lançamento do Banco já Conciliado");
    else if (l.anterior)
        recusa = QStringLiteral("Lançamento já Conciliado em Conciliação Anterior");
    else if (l.valor != b.valor)
        recusa = QStringLiteral("Valores Incompatíveis");
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, TituloConcilia);
        m_marcaLancto = -1;
        refaz();
        return;
    }
    // Both dates are compared as yyMMdd texts. Declining the first question drops the pairing;
    // declining the second still pairs and keeps our date, which tripa2 then sends.
    if (l.datamov != bcoconcilia::invertida(b.data))
    {
        if (!Confirma(QStringLiteral("Datas Incompatíveis. Confirma Conciliação ?")))
        {
            m_marcaLancto = -1;
            refaz();
            return;
        }
        if (Confirma(QStringLiteral("Grava a Data do Banco no nosso Extrato ?")))
            l.datamov = bcoconcilia::invertida(b.data);
    }
    l.doc = b.doc.left(9);
    pareia(e, m_marcaLinha);
    refaz();
}

// An ignored line can be restored and a paired one is refused. A free line gets two questions, to
// record it as an entry and, if that is declined, to ignore it.
void TfrmBcoConcilia::grdBancoDblClick(int row)
{
    if (row < 1 || row > m_vistaLinhas.size())
        return;
    const int i = m_vistaLinhas[row - 1];
    Linha &l = m_linhas[i];
    if (!l.data.isValid())
        return;
    if (l.ignorado)
    {
        if (Confirma(QStringLiteral("Deseja Desmarcar como Ignorado ?")))
            l.ignorado = false;
        refaz();
        return;
    }
    if (!l.idExtrato.isEmpty())
    {
        Mensagem(QStringLiteral("Lançamento do Banco já Conciliado"), TituloConcilia);
        return;
    }
    if (Confirma(QStringLiteral("Deseja Lançar no Nosso Movimento Bancário ?")))
    {
        // criaLancto redraws by itself when an entry results; if the dialog is given up, nothing
        // has changed.
        criaLancto(i);
        return;
    }
    if (Confirma(QStringLiteral("Deseja Ignorar esse Lançamento ?")))
        l.ignorado = true;
    refaz();
}

void TfrmBcoConcilia::criaLancto(int linha)
{
    // A copy, so the values used after the dialog are those it was opened with.
    const Linha b = m_linhas[linha];
    // The amount goes without its sign, which instead selects the dialog below: above zero the
    // first, zero or less the second.
    const LinhaDoExtrato linhaBanco{.banco = m_conta->banco(),
                                    .agencia = m_conta->agencia(),
                                    .conta = m_conta->conta(),
                                    .nomeBanco = edtNomeBanco->text(),
                                    .nomeAgencia = edtNomeAgencia->text(),
                                    .loja = cmb_Loja->currentIndex(),
                                    .doc = b.doc,
                                    .valor = br::formatMoney(b.valor.abs()),
                                    .data = br::formatDate(b.data),
                                    .obs = b.memo};
    QPointer<TfrmBcoEntraExtrato> w = b.valor > Money() ? new TfrmBcoEntraExtrato(linhaBanco, this, m_faces)
                                                        : new TfrmBcoSaiExtrato(linhaBanco, this, m_faces);
    ui::execModal(w);
    // The QPointer turns null if the dialog was destroyed while open, for instance along with its
    // parent.
    if (!w)
        return;
    // The result is taken out before the dialog is deleted. An empty one means nothing was
    // recorded, and the line stays free.
    const std::optional<ExtratoGravado> gravado = w->gravado();
    delete w.data();
    if (!gravado)
        return;
    const QString id = gravado->idExtrato;
    const QString historico = gravado->historico;
    Lancto n;
    n.idExtrato = id;
    n.doc = b.doc;
    n.datamov = bcoconcilia::invertida(b.data);
    n.historico = campoHistorico(historico, 2);
    n.codHist = campoHistorico(historico, 1);
    n.descBco = b.memo;
    n.valor = b.valor;
    // Added at the end so existing positions stay valid. guardado remains false, so tripa2 sends
    // this entry with the other new pairs.
    m_lanctos << n;
    pidextrato = id;
    pareia(int(m_lanctos.size()) - 1, linha);
    refaz();
}

void TfrmBcoConcilia::Rd_FiltroClick()
{
    refaz();
}

void TfrmBcoConcilia::ColorButton2Click()
{
    if (edtBanco->text().trimmed().isEmpty() || edtAgencia->text().trimmed().isEmpty() ||
        edtConta->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Para Consultar Informe o Banco,Ag. e Conta"));
        edtBanco->setFocus();
        return;
    }
    // Fewer than six characters counts as a date not filled in.
    if (edtInicial->text().size() < 6 || edtFinal->text().size() < 6)
    {
        Mensagem(QStringLiteral("Para Consultar Informe as Datas"));
        edtInicial->setFocus();
        return;
    }
    if (cmb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"));
        cmb_Loja->setFocus();
        return;
    }
    QPointer<TfrmSelecionaReceber> w = new TfrmSelecionaReceber({.lojaIndice = cmb_Loja->currentIndex(),
                                                                 .banco = edtBanco->text(),
                                                                 .nomeBanco = edtNomeBanco->text(),
                                                                 .agencia = edtAgencia->text(),
                                                                 .nomeAgencia = edtNomeAgencia->text(),
                                                                 .conta = edtConta->text(),
                                                                 .inicio = edtInicial->text(),
                                                                 .fim = edtFinal->text()},
                                                                this, m_faces);
    ui::execModal(w);
    delete w.data();
}

// Six fields per dated line: key, date, amount with two decimals, document, entry id and memo.
// Free and ignored lines go too, with "0" as the id, which importa later reads as not paired.
QString TfrmBcoConcilia::tripa1() const
{
    const QString banco = m_conta->banco();
    const QString conta = m_conta->conta();
    QStringList campos;
    for (const Linha &l : m_linhas)
    {
        if (!l.data.isValid())
            continue;
        // "Ignorado-" has 9 characters, so 26 of the memo keep the field within the same 35.
        const QString memo = l.ignorado ? QStringLiteral("Ignorado-") + l.memo.left(26) : l.memo.left(35);
        // The same key importa looks up; the two must stay identical.
        campos << limpaTripa((banco + conta + l.ftid.trimmed()).leftJustified(35, u'.', true))
               << bcoconcilia::invertida(l.data) << l.valor.toString(2) << limpaTripa(l.doc.left(15))
               << (l.idExtrato.isEmpty() || l.ignorado ? QStringLiteral("0") : l.idExtrato) << limpaTripa(memo);
    }
    return campos.join(u'|');
}

// Three fields per entry: id, document and date. Only pairs made since the last save go; with
// none, the text is empty.
QString TfrmBcoConcilia::tripa2() const
{
    QStringList campos;
    for (const Lancto &l : m_lanctos)
        if (l.linha >= 0 && !l.guardado)
            campos << l.idExtrato << limpaTripa(l.doc.left(12)) << l.datamov;
    return campos.join(u'|');
}

void TfrmBcoConcilia::btcGravaClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar em Nosso Banco de Dados ?")))
        return;
    // Saving without pairs is allowed after a question, since tripa1 still carries the bank's
    // lines.
    const bool algum = std::any_of(m_lanctos.cbegin(), m_lanctos.cend(), [](const Lancto &l) { return l.linha >= 0; });
    if (!algum && !Confirma(QStringLiteral("Não Achei Nenhum Registro Conciliado, Deseja Continuar ?")))
        return;
    // Also stops the save when no file was read, as none_of is true for an empty list.
    if (std::none_of(m_linhas.cbegin(), m_linhas.cend(), [](const Linha &l) { return !l.memo.isEmpty(); }))
    {
        Mensagem(QStringLiteral("Não Achei Nenhum Lançamento Bancário"), TituloConcilia);
        return;
    }
    db::FunctionAnswer resposta;
    const bool foi =
        janelas::passoBanco(this, bcoconcilia::FalhaConcilia,
                            [&]
                            {
                                if (janelas::conecta(this))
                                    resposta = conciliacao::ConciliacaoSql(meios().banco.conexao())
                                                   .concilia(m_conta->banco(), m_conta->agencia(), m_conta->conta(),
                                                             sessao().idUsuario, tripa1(), tripa2());
                            });
    meios().banco.Desconecta();
    // foi tells whether the database step ran through, resposta whether the function accepted the
    // data; the window closes only when both hold.
    if (foi && resposta)
    {
        Mensagem(QStringLiteral("Gravação Bem Sucedida"), TituloConcilia);
        close();
        return;
    }
    // the pairings stay on screen: the user can correct and save again
    Mensagem(QStringLiteral("Problemas na Gravação, tente mais tarde, por favor"), TituloConcilia);
    // The function's own message is shown only if the step ran through; otherwise resposta may not
    // hold an answer.
    if (foi && !resposta.text.isEmpty())
        Mensagem(resposta.text, TituloConcilia);
}

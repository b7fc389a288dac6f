/*
 * Loads the two sides of a bank reconciliation and restores the pairs an earlier save left.
 * btcExtratoClick reads our entries of the account and period into m_lanctos and enables the
 * button of btcConsultaClick, which picks the bank's file and hands it to importa. importa checks
 * bank and account against m_conta, fills m_linhas, looks up the saved keys and leaves the
 * remaining lines to pareiaAutomatico. Entries and lines refer to each other by list position, so
 * the entries come first and a reload of either list must reset the positions kept elsewhere.
 */
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/conciliacao/BcoConciliaComum.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/conciliacao/Escolha.h"
#include "finance/conciliacao/OFXReader.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QSaveFile>
#include <QToolButton>

// The statement's reading: the bank file chosen and read, the system's entries of the period, the lines already
// kept for the account.

namespace
{
const QString ArquivoPasta = QStringLiteral("ParDirBuscaOFX.Txt");

// A file amount as money: digits, the last "." or "," as the decimal point, a minus anywhere makes it negative.
Money valorArquivo(const QString &texto)
{
    // "1.234,56" collects the digits 123456 while decimal moves from 1 to 4, giving "1234.56". A
    // thousands separator is thus overridden by the later one.
    QString digitos;
    int decimal = -1;
    for (const QChar c : texto)
    {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps the text plain
        // ASCII.
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c == u'.' || c == u',')
            decimal = int(digitos.size());
    }
    if (digitos.isEmpty())
        return Money();
    if (decimal >= 0)
        digitos.insert(decimal, u'.');
    // A text Money refuses counts as zero, like one without digits; no error reaches the caller.
    const Money m = Money::fromString(digitos).value_or(Money());
    return texto.contains(u'-') ? -m : m;
}
} // namespace

void TfrmBcoConcilia::btcExtratoClick()
{
    // Disabled before any check, so a failed or empty reading leaves no way on to the file.
    btcConsulta->setEnabled(false);
    const std::optional<conciliacao::Periodo> periodo =
        conciliacao::confereEscolha(this, cmb_Loja, pLoja, *m_conta, edtInicial, edtFinal);
    if (!periodo)
        return;
    const QString de = periodo->de;
    const QString ate = periodo->ate;
    QList<conciliacao::LanctoLido> lidos;
    // The query fills a local list, so a failure leaves the entries and lines on screen as they
    // were. The disconnection comes before the test of foi and so happens either way.
    const bool foi = janelas::passoBanco(this, bcoconcilia::FalhaConcilia,
                                         [&]
                                         {
                                             if (janelas::conecta(this))
                                                 lidos = conciliacao::ConciliacaoSql(meios().banco.conexao())
                                                             .movimentos(m_conta->banco(), m_conta->agencia(),
                                                                         m_conta->conta(), de, ate);
                                         });
    meios().banco.Desconecta();
    if (!foi)
        return;
    m_lanctos.clear();
    m_linhas.clear();
    // The marks are positions in the lists just cleared.
    m_marcaLancto = m_marcaLinha = -1;
    for (const conciliacao::LanctoLido &l : lidos)
    {
        Lancto n;
        n.idExtrato = l.idExtrato;
        n.doc = l.doc;
        n.datamov = l.datamov;
        n.historico = l.descLancto;
        n.descBco = l.descBco;
        n.valor = l.valor;
        // An entry marked "S" is passed over by pareiaAutomatico and refused by hand; importa can
        // still join it to its own saved line.
        n.anterior = l.conc.trimmed() == u"S";
        m_lanctos << n;
    }
    refaz();
    if (m_lanctos.isEmpty())
        return;
    // The choice is locked once entries are loaded, because the file is checked and the save made
    // against the account they were read for. An empty period returns above and leaves the fields
    // open for another try.
    for (QWidget *w : std::initializer_list<QWidget *>{btcExtrato, cmb_Loja, edtBanco, edtAgencia, edtConta,
                                                       btnConsulta, edtInicial, edtFinal})
        w->setEnabled(false);
    btcConsulta->setEnabled(true);
    btcConsulta->setFocus();
}

QString TfrmBcoConcilia::arquivoPasta()
{
    return programdir::file(ArquivoPasta);
}

void TfrmBcoConcilia::btcConsultaClick()
{
    pLoja = cmb_Loja->currentText().left(2);
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        cmb_Loja->setFocus();
        return;
    }
    QString pasta = programdir::path() + QStringLiteral("ofx/");
    QFile f(arquivoPasta());
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        // An empty line or an unreadable file keeps the default folder.
        const QString linha = QString::fromUtf8(f.readLine(4096)).trimmed();
        if (!linha.isEmpty())
            pasta = linha;
        f.close();
    }
    const QString arquivo = ui::openFileName(QStringLiteral("Extrato Bancário OFX"), pasta,
                                             QStringLiteral("Arquivos Importação Bancária (*.ofx *.OFX);;"
                                                            "Todos os Arquivos (*)"),
                                             this);
    if (!arquivo.isEmpty() && arquivo.contains(u'/'))
    {
        QSaveFile s(arquivoPasta());
        if (s.open(QIODevice::WriteOnly | QIODevice::Text))
        {
            // The final slash stays, so "/dados/maio.ofx" is kept as "/dados/". QSaveFile replaces
            // the old file at commit, so an interrupted write doesn't damage it.
            s.write((arquivo.left(arquivo.lastIndexOf(u'/') + 1) + u'\n').toUtf8());
            s.commit();
        }
    }
    // A cancelled dialog ends here too, with the same message as a path that is no file.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
    {
        Mensagem(QStringLiteral("Arquivo OFX não Encontrado"), QStringLiteral("Arquivo OFX"));
        return;
    }
    importa(arquivo);
}

bool TfrmBcoConcilia::importa(const QString &arquivo)
{
    TOFXReader r;
    r.OFXFile = arquivo;
    // a file the reader refuses is said in an error box, nothing logged
    const janelas::Mostra mostra = [this](const QString &texto, const QString &titulo)
    { ui::showMessage(texto, titulo, ui::MsgKind::Error, this); };
    // A refusal here returns before lists or fields change.
    if (!janelas::passoFalivel(TFormBase::meios(), mostra, janelas::soAviso(QStringLiteral("Erro: %1")),
                               [&] { r.Import(); }))
        return false;
    // Shown before the checks, so a refused file still displays the bank and account it carries.
    edtBancoLido->setText(TFuncGerais::ZeroEsquerda(r.BankID.trimmed(), 4));
    edtNomeBancoLido->setText(r.BankName);
    edtContaLido->setText(r.AccountID);
    edtInicio->setText(r.DateStart);
    edtFim->setText(r.DateEnd);

    QList<Linha> linhas;
    linhas.reserve(r.Count());
    QDate menor, maior;
    for (int i = 0; i < r.Count(); ++i)
    {
        const TOFXItem &t = r.Get(i);
        Linha l;
        l.data = t.MovDate;
        l.memo = t.Description;
        l.doc = t.Document;
        l.id = t.ID;
        l.valor = valorArquivo(t.Value);
        l.idBco = TFuncGerais::ZeroEsquerda(t.ID.mid(8, 9), 9);
        l.ftid = t.ID.left(20).leftJustified(20, u' ');
        // The earliest and latest valid dates bound the search for saved lines; undated lines
        // don't count.
        if (l.data.isValid())
        {
            menor = menor.isValid() ? qMin(menor, l.data) : l.data;
            maior = maior.isValid() ? qMax(maior, l.data) : l.data;
        }
        linhas << l;
    }
    // Pairs with the previous file are dropped, since their positions would point into the new
    // list. m_linhas stays empty if a check below refuses the file.
    for (Lancto &l : m_lanctos)
        l.linha = -1, l.guardado = false;
    m_linhas.clear();
    m_marcaLinha = -1;

    const QString banco = m_conta->banco();
    const QString conta = m_conta->conta();
    if (TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.BankID), 4) != banco)
    {
        refaz();
        Mensagem(QStringLiteral("Extrato Lido Difere de Banco do nosso Extrato"), QStringLiteral("Banco"));
        return false;
    }
    // The account may match whole or without its first four characters, which are cut before the
    // non-digits are removed.
    if (TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.AccountID), 11) != conta &&
        TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(r.AccountID.mid(4)), 11) != conta)
    {
        refaz();
        Mensagem(QStringLiteral("Conta Lida difere da Conta do Extrato"), QStringLiteral("Banco"));
        return false;
    }

    // lines saved by an earlier reconciliation, by key
    QHash<QString, int> guardadas;
    if (menor.isValid())
    {
        QList<conciliacao::LinhaGuardada> lidas;
        const bool foi = janelas::passoBanco(
            this, bcoconcilia::FalhaConcilia,
            [&]
            {
                if (janelas::conecta(this))
                    lidas = conciliacao::ConciliacaoSql(meios().banco.conexao())
                                .guardadas(banco + conta, bcoconcilia::invertida(menor), bcoconcilia::invertida(maior));
            });
        meios().banco.Desconecta();
        // Without the saved keys, lines already booked would look free, so none are shown.
        if (!foi)
        {
            refaz();
            return false;
        }
        for (const conciliacao::LinhaGuardada &g : lidas)
            guardadas.insert(g.chave, g.idExtrato);
    }
    m_linhas = linhas;
    QHash<QString, int> porId;
    for (int i = 0; i < m_lanctos.size(); ++i)
        porId.insert(m_lanctos[i].idExtrato, i);
    QHash<QString, int> chaves;
    QStringList repetidas;
    for (int i = 0; i < m_linhas.size(); ++i)
    {
        Linha &l = m_linhas[i];
        // tripa1 builds the key with the same expression; change both together or saved lines
        // won't be recognised. With 4 characters of bank and 11 of account, the 20 of ftid fill
        // the 35 exactly; shorter keys are filled with dots.
        const QString chave = (banco + conta + l.ftid.trimmed()).leftJustified(35, u'.', true);
        if (chaves.contains(chave))
            repetidas << QStringLiteral("%1 (linhas %2 e %3)").arg(l.ftid.trimmed()).arg(chaves[chave] + 1).arg(i + 1);
        else
            chaves.insert(chave, i);
        // Zero means the key is unknown or was saved without an entry; the line stays free.
        const int fk = guardadas.value(chave, 0);
        if (fk <= 0)
            continue;
        // The id is set even when its entry isn't in the loaded period, which keeps the line out
        // of automatic pairing.
        l.idExtrato = QString::number(fk);
        l.guardado = true;
        const auto e = porId.constFind(l.idExtrato);
        if (e != porId.cend() && m_lanctos[*e].linha < 0)
        {
            m_lanctos[*e].linha = i;
            m_lanctos[*e].guardado = true;
            l.lancto = *e;
        }
    }
    // Runs after the saved pairs are restored, so they keep their entries.
    pareiaAutomatico();
    refaz();
    // Refused files return earlier and leave the button enabled for another choice.
    btcConsulta->setEnabled(false);
    if (!repetidas.isEmpty())
        Mensagem(QStringLiteral("Identificação (FITID) repetida no arquivo: ") + repetidas.join(QStringLiteral(", ")) +
                     QStringLiteral(". A gravação será recusada."),
                 QStringLiteral("Arquivo OFX"));
    return true;
}

/*
 * Loads the XML and runs the checks that decide whether the note's items may be matched. carrega
 * leaves at least one note in the component or an empty list; Carrega_XML then shows the header
 * and goes through the note's direction, the supplier, the user's consent, the note's absence from
 * the database and the recipient's CNPJ, reaching importaItens only when none of them stops it.
 * The reads go through leTabela, whose step leaves its result in a variable captured from the
 * caller. m_cab and the Public_ fields carry what was read on to importacao, which packs it for
 * the conference window.
 */
#include "receipt/xml/frm_ImpNFe.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "platform/db/DbError.h"
#include "platform/fiscal/DigitText.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "receipt/VarRecebimento.h"
#include "receipt/xml/ImpNFeComum.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The note's reading: the XML loaded and checked against the store, the supplier (registered when missing) and the
// notes already entered, and the header the conference window is opened with.

using namespace receipt::xml;

namespace
{
QString digitosImpNFe(const QString &texto)
{
    // Punctuation falls away, so "12.345/6" gives "123456" and two differently written documents
    // can be compared. A text without digits gives an empty string, which the caller has to test
    // for.
    QString out;
    for (const QChar ch : texto)
        if (fiscal::digits::isDigit(ch))
            out += ch;
    return out;
}
} // namespace

bool TfrmImpNFe::carrega(const QString &arquivo)
{
    TNotasFiscais &notas = DOVaNFe1().NotasFiscais();
    // a file that yields no note is as invalid as one that does not parse: said in a plain box, logged alike
    const janelas::Mostra mostra = [this](const QString &texto, const QString &titulo)
    { ui::showMessage(texto, titulo, ui::MsgKind::Plain, this); };
    // One description serves both failures below, the load that throws and the load that ends
    // without a note, so the user and the log get the same text for either.
    const janelas::Falha invalido{.local = QStringLiteral("Erro Load XML, ImpNFe"),
                                  .texto = QStringLiteral("Arquivo NFe Inválido"),
                                  .titulo = {},
                                  .desconecta = false,
                                  .textoRegistro = QStringLiteral("Arquivo ") + arquivo};
    bool leu = false;
    if (!janelas::passoFalivel(meios(), mostra, invalido,
                               [&]
                               {
                                   // Cleared before loading because Carrega_XML always takes note
                                   // 0: a note left from an earlier file would otherwise be
                                   // imported in place of the new one.
                                   notas.Clear();
                                   leu = notas.LoadFromFile(arquivo, false);
                               }))
    {
        notas.Clear();
        return false;
    }
    // The load can also end without an error and still yield nothing. No failure has been reported
    // in that case, so it is reported here by hand. Past this point Count() is at least 1, which
    // Carrega_XML relies on.
    if (!leu || notas.Count() == 0)
    {
        notas.Clear();
        janelas::falhou(meios(), mostra, invalido, {});
        return false;
    }
    return true;
}

bool TfrmImpNFe::leTabela(const QString &lOperacao, const std::function<bool()> &passo)
{
    // False has two meanings here: the step could not be completed, or it ran and answered false
    // because nothing was found. A caller that must tell them apart has to record it inside the
    // step, as TestaNota does.
    aguarde(true);
    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), QStringLiteral("Erro Lendo Tabela"));
        aguarde(false);
        return false;
    }
    bool achou = false;
    const auto falha = [&](const db::DbError &e)
    {
        return impnfe::falhaImportacao(meios().erros,
                                       QStringLiteral("Erro de Conexão c/Banco ") + lOperacao +
                                           QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                                       QStringLiteral("Erro Lendo Tabela"), QStringLiteral("Erro Busca SQL ImpNFe"), e,
                                       [] {});
    };
    // achou is assigned only when the step returns, so a database error leaves it false and the
    // helper's own result is not needed.
    janelas::passoBancoPorErro(this, falha, [&] { achou = passo(); });
    aguarde(false);
    return achou;
}

bool TfrmImpNFe::Testa_Cnpj(const QString &lCnpj)
{
    // Cleared before the read so that a supplier not found does not keep the state, registration
    // and expense of the one before.
    Public_cUF.clear();
    Public_Ie.clear();
    Public_Desp.clear();
    std::optional<FornecedorXml> f;
    // The lambda stores the row and answers whether there is one, so after a true result f holds a
    // value and can be dereferenced below.
    if (!leTabela(QStringLiteral("Fornec"), [&] { return (f = sql().fornecedor(lCnpj)).has_value(); }))
        return false;
    Public_cUF = f->estado;
    Public_Ie = f->inscricao;
    Public_Desp = f->despesa;
    Public_PrazosPagto = f->prazos;
    return true;
}

// True means the import must stop. A recorded note gives true after its messages; a failed
// connection or query leaves falhou set and also gives true; a query that ran and found no row
// clears falhou and gives false, the one answer that lets the import go on.
bool TfrmImpNFe::TestaNota(const QString &lCnpj, const QString &lNota, const QString &lSerie)
{
    std::optional<QString> dtdg;
    // a read that failed (its message shown) proves no absence: the import stops as for a stored note
    bool falhou = true;
    if (!leTabela(QStringLiteral("Nota"),
                  [&]
                  {
                      // The note's id is issuer, number and series joined without separators, so
                      // lCnpj has to come in the 14-character form that emissorNota gives; a bare
                      // 11-digit CPF would build another id and miss a recorded note.
                      dtdg = sql().nota(lCnpj + lNota + lSerie);
                      falhou = false;
                      return dtdg.has_value();
                  }))
        return falhou;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + TFuncGerais::RetornaStringData(*dtdg),
             QStringLiteral("Acesso ao Banco Notas"));
    Mensagem(QStringLiteral("CUIDADO: Nota já Cadastrada"), QStringLiteral("Importação XMl de Entrada"));
    return true;
}

bool TfrmImpNFe::cadastraFornecedor(const QString &cnpj)
{
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    const auto &end = nfe.Emit.EnderEmit;
    FornecedorNovo f;
    // Set first because the key below depends on it: "0" keeps the 14 digits of a CNPJ, "1" cuts
    // the padded form back to a CPF, so 00012345678901 becomes 12345678901.
    f.tipoId = TFuncGerais::isCNPJ(nfe.Emit.CNPJCPF) ? QStringLiteral("0") : QStringLiteral("1");
    // one key for a person, the registry window's: a CPF's 11 digits (the note key keeps it padded to 14)
    f.idCnpj = f.tipoId == u"1" ? cnpj.right(11) : cnpj;
    f.inscricao = nfe.Emit.IE.trimmed();
    f.razao = nfe.Emit.xNome.left(45);
    f.fantasia = nfe.Emit.xFant.left(45);
    f.endereco = end.xLgr.left(45);
    f.numero = end.nro.left(5);
    f.complemento = end.xCpl.left(30);
    f.bairro = end.xBairro.left(35);
    f.cidade = end.xMun.left(35);
    f.estado = end.UF.left(2);
    f.cep = QString::number(end.CEP).left(8);
    // The municipality code starts with the two digits of the state: 3550308 is split into codUf
    // "35" and codMun "50308".
    const QString mun = QString::number(end.cMun);
    f.codUf = mun.left(2);
    f.codMun = mun.mid(2, 5);
    f.fones = end.fone.left(25);
    f.data = relogio::hoje();
    // The note's regime code is translated to the registry's own: "3" becomes 2, "1" becomes 0,
    // and any other text, an empty one included, becomes 1.
    f.crt = m_cab.crt == u"3" ? 2 : m_cab.crt == u"1" ? 0 : 1;
    const QString titulo = QStringLiteral("Erro de INSERT no Banco de Dados");
    // The insert does not go through leTabela, so it has to connect, and hide the waiting label on
    // failure, by itself.
    if (!janelas::conecta(this))
    {
        aguarde(false);
        return false;
    }
    const auto falha = [&](const db::DbError &e)
    {
        return impnfe::falhaImportacao(meios().erros, QStringLiteral("Erro de Gravação %1"), titulo,
                                       QStringLiteral("Erro Insert Fornec ImpNFe"), e,
                                       [this]
                                       {
                                           TFormBase::meios().banco.Desconecta();
                                           aguarde(false);
                                       });
    };
    // a partner another workstation registered meanwhile is taken as it stands
    if (!janelas::passoBancoPorErro(this, falha, [&] { sql().insereFornecedor(f); }))
        return false;
    // The shared query is closed before its connection is dropped. The next check connects again
    // through leTabela.
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    return true;
}

void TfrmImpNFe::Carrega_XML()
{
    // Needs a successful carrega first, since note 0 is taken without a test.
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    m_cab = leCabecalho(nfe);
    const bool ehCnpj = TFuncGerais::isCNPJ(m_cab.docEmitente);
    edt_Cnpj->setText(ehCnpj ? TFuncGerais::mascaraCNPJ(m_cab.docEmitente) : TFuncGerais::mascaraCPF(m_cab.docEmitente));
    edt_endereco->setText(m_cab.logradouro + u' ' + m_cab.numero + QStringLiteral(", ") + m_cab.complemento + u' ' +
                          m_cab.bairro);
    edt_Emissao->setText(m_cab.emissao);
    pcValorNota = m_cab.totalTexto;
    edt_TotalNota->setText(pcValorNota);
    edt_Razao->setText(m_cab.razao);
    edt_InfAdic->setText(m_cab.natOp);
    m1->appendPlainText(m_cab.infCpl);
    lbl_Regime->setText(m_cab.crt == u"3" ? QStringLiteral("Regime: Lucro Real") : QStringLiteral("Regime: Simples"));
    lbl_Regime->show();
    // In the NF-e layout tpNF 0 marks an entry for the issuer, not goods going out to the store.
    // Such a note is refused here, before the database is used.
    if (m_cab.tpNF == u"0")
    {
        Mensagem(QStringLiteral("Tipo de Nota definido c/Entrada no Fornecedor"), QStringLiteral("cTpNf é 1, Nota Entrada"));
        Mensagem(QStringLiteral("Procedimento Cancelado"), QStringLiteral("Importação XML"));
        aguarde(false);
        return;
    }
    // Only "1" and "2" are told apart; any other value, even an empty one, is shown as a foreign
    // operation.
    lbl_Operacao->setText(m_cab.idDest == u"1"   ? QStringLiteral("Operação Interna")
                          : m_cab.idDest == u"2" ? QStringLiteral("Operação Interestadual: Crédito Reduzido")
                                                 : QStringLiteral("Operação c/ Exterior"));
    lbl_Operacao->show();
    aguarde(true);
    // the note key keeps the issuer in 14 characters; the registry keeps a CPF under its 11 digits
    const QString cnpj = fornecedores::emissorNota(TFuncGerais::So_NumerosT(m_cab.docEmitente));
    if (!Testa_Cnpj(cnpj))
    {
        Mensagem(QStringLiteral("CUIDADO: Fornecedor não Cadastrado"), QStringLiteral("Cnpj Fornecedor"));
        if (!Confirma(QStringLiteral("Efetua Cadastramento Automático ?")))
        {
            Mensagem(QStringLiteral("Cadastre então o Fornecedor, por gentileza"), impnfe::TituloImportacao);
            aguarde(false);
            return;
        }
        // cadastraFornecedor has already hidden the waiting label when it fails, so there is
        // nothing to tidy up before leaving.
        if (!cadastraFornecedor(cnpj))
            return;
    }
    if (!Confirma(QStringLiteral("Prossegue com a Importação ?")))
    {
        aguarde(false);
        return;
    }
    if (TestaNota(cnpj, m_cab.nota, m_cab.serie))
    {
        aguarde(false);
        return;
    }
    QString cnpjLoja;
    // The step answers true even for a store without a row, so false here means just a failed
    // connection or query. A missing row leaves cnpjLoja empty and is refused by the comparison
    // below.
    if (!leTabela(QStringLiteral("Loja"),
                  [&]
                  {
                      cnpjLoja = sql().cnpjLoja(pLoja.toInt());
                      return true;
                  }))
    {
        const QString titulo = QStringLiteral("Acesso a Tabela Lojas");
        Mensagem(QStringLiteral("Não foi Possível acessar o Banco de Lojas"), titulo);
        Mensagem(QStringLiteral("Reinicie o Processo, por gentileza"), titulo);
        return;
    }
    // the store's CNPJ may be stored with its punctuation: the digits are what must agree
    const QString destino = digitosImpNFe(m_cab.docDestino);
    // The test for an empty recipient is needed on its own: a note without a recipient document
    // and a store without a CNPJ would both reduce to empty strings, compare equal and pass.
    if (destino.isEmpty() || destino != digitosImpNFe(cnpjLoja))
    {
        aguarde(false);
        Mensagem(QStringLiteral("ATENÇÃO: Essa nota não é destina da Loja. Dest.: ") + m_cab.docDestino);
        return;
    }
    importaItens();
}

// The header again on this window, and the copies it keeps for the unlinked items' list.
void TfrmImpNFe::guardaCabecalho()
{
    edt_endereco->setText(m_cab.logradouro + u' ' + m_cab.numero + QStringLiteral(", ") + m_cab.complemento + u' ' +
                          m_cab.bairro);
    m1->appendPlainText(m_cab.natOp);
    // importaItens calls this once the items were read without error, so a note with unreadable
    // items does not replace these copies.
    pcNF = m_cab.nota;
    pSerie = m_cab.serie;
    pModelo = m_cab.modelo;
    pcEmissao = m_cab.emissao;
    pCRT = m_cab.crt;
    ppChave = m_cab.chave;
}

// What the conference window is opened with.
TfrmNotaXMLEntra::Importacao TfrmImpNFe::importacao(const QString &cnpj, QList<QStringList> itens) const
{
    // The rows are taken by value and moved on, so a caller that moves its list in, as encaminha
    // does, must not use it afterwards. The initializers have to keep the order in which
    // Importacao declares its fields, or the code does not compile.
    return {.lojaIndice = cmb_Loja->currentIndex(),
            .loja = pLoja,
            .prazosPagto = Public_PrazosPagto,
            .ufFornecedor = Public_cUF,
            .despesa = Public_Desp,
            .ufLoja = wUF,
            .regimeLoja = wRegime,
            .pedidos = Public_Pedidos,
            .numPedido = Public_NumPedido,
            .arquivoXml = Public_ArquivoXML1,
            .cnpj = cnpj,
            .cabecalho = m_cab,
            .itens = std::move(itens)};
}

#include "finance/recebimentos/dados/RecebSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"

namespace finance::recebimentos
{
const QString SqlRegistroParcela = QStringLiteral("SELECT * FROM parcelas WHERE id_parc = :id");

namespace
{
// A title that may still be changed by hand: receivable, typed here, nothing received.
const QString Aberto =
    QStringLiteral("tipo = 'R' AND origem_receita = 'T' AND vlpago = 0 AND (datpag IS NULL OR btrim(datpag) = '')");

QString data(const QString &inv)
{
    return inv.trimmed().size() >= 6 ? TFuncGerais::RetornaStringData(inv.trimmed()) : QString();
}
} // namespace

QList<QStringList> RecebSql::titulos(int id)
{
    m_q.setSql(
        QStringLiteral("SELECT a.origem_receita, a.cnpj, c.razaosocial, a.nota, a.serie, a.parcela, a.vencto, a.valor, "
                       "a.desp_rec, a.dat_alt, a.hora_alt, a.usuario, a.id_parc, a.id_loja, d.desc_cart, a.datpag, "
                       "a.vlpago, o.observacao, c.tipo_id "
                       "FROM parcelas a LEFT JOIN fornecclientes c ON c.id_cnpj = chave_parceiro(a.cnpj) "
                       "LEFT JOIN cartoes d ON d.id_cartao = a.id_cartao "
                       "LEFT JOIN parcelas_obs o ON o.id_parct = a.id_parc "
                       "WHERE a.tipo = 'R' AND (:id = 0 OR a.id_parc = :id) ORDER BY a.id_parc DESC LIMIT 25"));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto f = [this](int i) { return m_q.Fields(i).AsString(); };
        const QString origem = f(0);
        const bool cartao = origem == u"C";
        QString chave = f(1);
        if (f(18).trimmed() == u"1")
            chave = chave.right(11); // a CPF, kept with 11 digits or padded to 14 by an older version
        if (cartao)
            chave.clear();
        else
            chave = chave.size() == 14 ? TFuncGerais::mascaraCNPJ(chave) : TFuncGerais::mascaraCPF(chave);
        linhas << QStringList{cartao           ? QStringLiteral("Cartão/TEF")
                              : origem == u"T" ? QStringLiteral("Título Cli.")
                                               : QString(),
                              chave,
                              cartao ? f(14) : f(2),
                              f(3),
                              f(4),
                              f(5),
                              data(f(6)),
                              br::formatFloat(QStringLiteral("0.00"), m_q.Fields(7).AsCurrency()),
                              f(8),
                              data(f(9)),
                              f(10),
                              f(11),
                              f(13).rightJustified(2, u'0'),
                              f(12),
                              cartao ? f(14) : QString(),
                              data(f(15)),
                              br::formatFloat(QStringLiteral("0.00"), m_q.Fields(16).AsCurrency()),
                              f(17)};
    }
    m_q.Close();
    return linhas;
}

QStringList RecebSql::receitas()
{
    m_q.setSql(QStringLiteral("SELECT id_receita, desc_rece FROM receitas"));
    m_q.Open();
    QStringList r;
    for (; !m_q.Eof(); m_q.Next())
        r << m_q.Fields(0).AsString() + QStringLiteral(" - ") + m_q.Fields(1).AsString();
    m_q.Close();
    return r;
}

bool RecebSql::chaveUsada(const QString &cnpj, const QString &nota, const QString &serie, const QString &parcela)
{
    m_q.setSql(QStringLiteral("SELECT tipo, cnpj, nota, serie, parcela FROM parcelas WHERE cnpj = :cnpj AND "
                              "nota = :nota AND serie = :serie AND parcela = :parcela LIMIT 1"));
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("nota")).setAsString(nota);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    m_q.ParamByName(QStringLiteral("parcela")).setAsString(parcela);
    m_q.Open();
    const bool usada = !m_q.Eof();
    m_q.Close();
    return usada;
}

db::FunctionAnswer RecebSql::insere(const NovoTitulo &t)
{
    m_q.setSql(QStringLiteral(
        "SELECT ins_titreceber_001('R', :cnpj, :nota, :seri, :parc, :venc, CAST(:valo AS numeric), '', '', '', '', "
        "'', 0, :dere, :daal, :hora, :usua, CAST(:idlo AS integer), 'T', 0, :obse) AS retorno"));
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(t.cnpj);
    m_q.ParamByName(QStringLiteral("nota")).setAsString(t.nota);
    m_q.ParamByName(QStringLiteral("seri")).setAsString(t.serie);
    m_q.ParamByName(QStringLiteral("parc")).setAsString(t.parcela);
    m_q.ParamByName(QStringLiteral("venc")).setAsString(t.vencto);
    m_q.ParamByName(QStringLiteral("valo")).setAsCurrency(t.valor);
    m_q.ParamByName(QStringLiteral("dere")).setAsString(t.receita);
    m_q.ParamByName(QStringLiteral("daal")).setAsString(t.dataAlt);
    m_q.ParamByName(QStringLiteral("hora")).setAsString(t.hora);
    m_q.ParamByName(QStringLiteral("usua")).setAsString(t.usuario);
    m_q.ParamByName(QStringLiteral("idlo")).setAsInteger(t.loja);
    m_q.ParamByName(QStringLiteral("obse")).setAsString(t.obs);
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return db::wholeAnswerOf(r, u"OK");
}

bool RecebSql::altera(const AlteraTitulo &t)
{
    m_q.setSql(QStringLiteral("UPDATE parcelas SET vencto = :venc, valor = CAST(:valo AS numeric), desp_rec = :dere, "
                              "dat_alt = :daal, hora_alt = :hoal, usuario = :usua WHERE id_parc = :idpa AND ") +
               Aberto);
    m_q.ParamByName(QStringLiteral("venc")).setAsString(t.vencto);
    m_q.ParamByName(QStringLiteral("valo")).setAsCurrency(t.valor);
    m_q.ParamByName(QStringLiteral("dere")).setAsString(t.receita);
    m_q.ParamByName(QStringLiteral("daal")).setAsString(t.dataAlt);
    m_q.ParamByName(QStringLiteral("hoal")).setAsString(t.hora);
    m_q.ParamByName(QStringLiteral("usua")).setAsString(t.usuario);
    m_q.ParamByName(QStringLiteral("idpa")).setAsInteger(t.id);
    m_q.ExecSQL();
    if (m_q.RowsAffected() != 1)
        return false;
    // a title without a note row stays without one
    m_q.setSql(QStringLiteral("UPDATE parcelas_obs SET observacao = :obs WHERE id_parct = :id"));
    m_q.ParamByName(QStringLiteral("obs")).setAsString(t.obs);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(t.id);
    m_q.ExecSQL();
    return true;
}

bool RecebSql::exclui(int id)
{
    m_q.setSql(QStringLiteral("DELETE FROM parcelas WHERE id_parc = :id AND ") + Aberto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    if (m_q.RowsAffected() != 1)
        return false;
    m_q.setSql(QStringLiteral("DELETE FROM parcelas_obs WHERE id_parct = :id"));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return true;
}

bool RecebSql::excluiTitulo(int id)
{
    db::DbTransaction tx(*m_q.connection());
    if (!exclui(id))
        return false;
    tx.commit();
    return true;
}

db::FunctionAnswer RecebSql::recebeLote(const QStringList &args)
{
    return pagamentos::PagtoSql(*m_q.connection())
        .chama(QStringLiteral("ins_recebdiv_001"),
               {"bcop", "agp", "ccp", "docp", "datpagp", "vlpagop", "obsp", "codlanp", "idusup", "tripa"}, args);
}

db::FunctionAnswer RecebSql::recebeCliente(const QStringList &args)
{
    return pagamentos::PagtoSql(*m_q.connection())
        .chama(QStringLiteral("ins_rececli_001"),
               {"bcop", "agp", "ccp", "docp", "datpagp", "vlsaldo", "obsp", "codlanp", "idusup", "vlpago3", "vldev",
                "xnota", "xserie", "xparcela", "xloja", "tripa"},
               args);
}

db::FunctionAnswer RecebSql::estorna(const QStringList &args)
{
    return pagamentos::PagtoSql(*m_q.connection())
        .chama(QStringLiteral("ins_estorno_002"),
               {"idparc", "docp", "datpagp", "obsp", "codlanp", "idusup", "vlpagop"}, args);
}

ResultadoLog RecebSql::antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Parcelas"), SqlRegistroParcela, codigo,
                              {{QStringLiteral("id"), codigo.toInt()}}, antes);
}

ResultadoLog RecebSql::altera(janelas::Alteracoes &alteracoes, const AlteraTitulo &t, const QString &codigo,
                              const AntesAlteracao &antes, const QString &complemento)
{
    return alteracoes.GravaComLog([&] { return altera(t); },
                                  [&]
                                  {
                                      return alteracoes.registraAlteracao(antes, SqlRegistroParcela, codigo,
                                                                          {{QStringLiteral("id"), t.id}}, complemento);
                                  });
}
} // namespace finance::recebimentos

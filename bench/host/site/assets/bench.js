// Start-up benchmark page: fills a table like the orders screen, then reports the first paint
// that shows it (two animation frames after the rows exist) to the benchmark's server: the
// page's own origin in a browser, or inside the desktop host the address the benchmark left in
// the storage item "beacon".
const statuses = ["Novo", "Preparando", "Pronto", "Saiu para entrega"];
const body = document.querySelector("#orders tbody");
const rows = [];
for (let order = 1; order <= 300; order++) {
  const total = (order * 7.35).toFixed(2).replace(".", ",");
  rows.push(
    `<tr><td>#${order}</td><td>${(order % 24) + 1}</td><td>${(order % 5) + 1}</td>` +
      `<td>R$ ${total}</td><td>${statuses[order % 4]}</td></tr>`,
  );
}
body.innerHTML = rows.join("");

const bridge = window.__GASTROVIA__;
const beacon = bridge
  ? await bridge.invoke("get_storage_item", { key: "beacon" })
  : location.origin;
requestAnimationFrame(() =>
  requestAnimationFrame(() => {
    fetch(`${beacon}/painted`, { mode: "no-cors" }).catch(() => {});
  }),
);

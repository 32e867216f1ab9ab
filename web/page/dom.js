// The document: elements made, and changed in place only where they differ, so that a
// recalculation keeps focus, selection and layout.

const $ = (id) => document.getElementById(id);

function el(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  for (const child of children) node.append(child);
  return node;
}

/// Sets attribute `name` of `node` where it differs: an SVG element set again is drawn again.
function setAttribute(node, name, value) {
  if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}

/// Makes the children of `live` those of `fresh`, changing only what differs: the browser then
/// lays out and shapes the text that changed, not the whole part, which is most of a keystroke's
/// time. Nodes of another kind are replaced; a radio button takes its state too.
function update(live, fresh) {
  const liveNodes = [...live.childNodes], freshNodes = [...fresh.childNodes];
  freshNodes.forEach((node, i) => {
    const old = liveNodes[i];
    if (!old) live.append(node);
    else if (old.nodeName !== node.nodeName) old.replaceWith(node);
    else if (node.nodeType === Node.TEXT_NODE) { if (old.data !== node.data) old.data = node.data; }
    else if (node.nodeType === Node.ELEMENT_NODE) {
      for (const {name, value} of node.attributes) setAttribute(old, name, value);
      for (const name of old.getAttributeNames())
        if (!node.hasAttribute(name)) old.removeAttribute(name);
      if (node.nodeName === 'INPUT') old.checked = node.checked;
      update(old, node);
    } else old.replaceWith(node);
  });
  for (const node of liveNodes.slice(freshNodes.length)) node.remove();
}

/// Sets the text of `node` where it differs: the same text set again is laid out again.
function setText(node, text) { if (node.textContent !== text) node.textContent = text; }

/// `update` from a list of nodes.
function updateChildren(live, ...nodes) {
  const fresh = document.createDocumentFragment();
  fresh.append(...nodes);
  update(live, fresh);
}

/// Text for HTML and SVG markup.
function escaped(text) {
  return String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;',
                                                   '"': '&quot;'})[c]);
}

// The page's texts in its language: its own from the catalogues' WebPage context, and the words it
// shares with the window (players, slab kinds, things) from any context.
export class Texts {
  constructor(sources, catalogues) {
    this.sources = sources; // key -> English
    this.catalogues = catalogues; // language -> {page, shared}
    this.language = "en";
  }

  static fill(text, args) {
    return text.replace(/%(\d)/g, (m, n) => (args[n - 1] !== undefined ? String(args[n - 1]) : m));
  }

  setLanguage(language) {
    this.language = language in this.catalogues ? language : "en";
  }

  // The first of the browser's languages the page speaks, else English.
  browserLanguage(languages) {
    for (const tag of languages) {
      const language = String(tag).toLowerCase().split("-")[0];
      if (language === "en" || language in this.catalogues) return language;
    }
    return "en";
  }

  t(key, ...args) {
    const english = this.sources[key] ?? key;
    const page = this.catalogues[this.language]?.page ?? {};
    return Texts.fill(page[english] ?? english, args);
  }

  shared(english, ...args) {
    const shared = this.catalogues[this.language]?.shared ?? {};
    return Texts.fill(shared[english] ?? english, args);
  }

  // English to this language for the core's words for things.
  sharedWords() {
    return this.catalogues[this.language]?.shared ?? {};
  }
}

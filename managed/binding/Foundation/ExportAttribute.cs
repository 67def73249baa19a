using System;

namespace Foundation {
	// Names the Objective-C selector that a managed member answers.
	[AttributeUsage (AttributeTargets.Method | AttributeTargets.Constructor | AttributeTargets.Property, AllowMultiple = false)]
	public sealed class ExportAttribute : Attribute {
		public ExportAttribute (string selector)
		{
			Selector = selector;
		}

		public string Selector { get; }
	}
}

using System;

namespace Kestavo.Bridging {
	// Marks a managed interface that stands for an Objective-C protocol, with the class that wraps
	// a native object adopting it.
	[AttributeUsage (AttributeTargets.Interface, AllowMultiple = false)]
	public sealed class NativeProtocolAttribute : Attribute {
		public string Name { get; set; }
		public Type WrapperType { get; set; }
	}
}
